#pragma once

// The content catalogue: colours, mod names and descriptions in five languages, the name-slot
// switches, the ad test flag, the deployment settings and the pack and skin file names.
// Everything is a class-wide constant, constant-initialised, so it can be read from anywhere
// (static initialisers included) and never changes. Fields are in declaration order.
//
// Language variants: names carry the suffix EN, RU, ESP, POR or ARA; descriptions the infix EN,
// RU, Spanish, Portuguese or Arabic. Each mod has a first description (a short introduction)
// and a second one (a detail), the latter named with the suffix _2.

#include <string_view>

#include "app/platform/BuildSettings.h"
#include "app/platform/Script.h"

class nouinkscnkarign : public platform::Script {
public:
    static constexpr std::string_view ButtonTitleColor = "#FE9CFF";
    static constexpr std::string_view LoadingBar = "#19AEB3";
    static constexpr std::string_view LoadingBack = "#B21818";

    // Name-slot switches: the mod list fills slot k only while its switch is "1".
    static constexpr std::string_view ModName1 = "1";
    static constexpr std::string_view ModName2 = "1";
    static constexpr std::string_view ModName3 = "1";
    static constexpr std::string_view ModName4 = "1";

    // Test mode handed to the ad SDK before it starts; false runs it live.
    static constexpr bool TESTADS = false;

    static constexpr std::string_view ModName1EN = "Mod Modern Tools Addon";
    static constexpr std::string_view ModName1RU = "Мод «Современные инструменты»";
    static constexpr std::string_view ModName1ESP = "Mod Herramientas Modernas";
    static constexpr std::string_view ModName1POR = "Mod Ferramentas Modernas";
    static constexpr std::string_view ModName1ARA = "مود الأدوات الحديثة";

    static constexpr std::string_view ModName2EN = "Mod Camouflaged Ores";
    static constexpr std::string_view ModName2RU = "Мод «Замаскированные руды»";
    static constexpr std::string_view ModName2ESP = "Mod Menas Camufladas";
    static constexpr std::string_view ModName2POR = "Mod Minérios Camuflados";
    static constexpr std::string_view ModName2ARA = "مود الخامات المموهة";

    static constexpr std::string_view ModName3EN = "Mod Ender Portal";
    static constexpr std::string_view ModName3RU = "Мод «Портал в Край»";
    static constexpr std::string_view ModName3ESP = "Mod Portal del End";
    static constexpr std::string_view ModName3POR = "Mod Portal do End";
    static constexpr std::string_view ModName3ARA = "مود بوابة الإند";

    static constexpr std::string_view AboutModeEN1 =
        "Modern Tools Addon brings a full kit of new tools to your world. The hammer breaks stone "
        "in a 3×3 area, the excavator clears dirt, sand and gravel in seconds, and the lumber axe "
        "fells a whole tree with one swing. Every tool is crafted from familiar materials and "
        "works in both survival and creative mode.";
    static constexpr std::string_view AboutModeRU1 =
        "Аддон «Современные инструменты» добавляет в ваш мир целый набор новых инструментов. "
        "Молот ломает камень в области 3×3, экскаватор за секунды убирает землю, песок и гравий, "
        "а топор лесоруба валит всё дерево одним ударом. Все инструменты крафтятся из привычных "
        "материалов и работают в режимах выживания и творчества.";
    static constexpr std::string_view AboutModeSpanish1 =
        "Herramientas Modernas trae a tu mundo un equipo completo de herramientas nuevas. El "
        "martillo rompe piedra en un área de 3×3, la excavadora despeja tierra, arena y grava en "
        "segundos y el hacha de leñador tala un árbol entero de un solo golpe. Todas se fabrican "
        "con materiales conocidos y funcionan en los modos supervivencia y creativo.";
    static constexpr std::string_view AboutModePortuguese1 =
        "Ferramentas Modernas traz para o seu mundo um kit completo de ferramentas novas. O "
        "martelo quebra pedra numa área de 3×3, a escavadeira remove terra, areia e cascalho em "
        "segundos e o machado de lenhador derruba uma árvore inteira com um só golpe. Todas são "
        "feitas com materiais conhecidos e funcionam nos modos sobrevivência e criativo.";
    static constexpr std::string_view AboutModeArabic1 =
        "تضيف إضافة الأدوات الحديثة إلى عالمك مجموعة كاملة من الأدوات الجديدة. تكسر المطرقة "
        "الحجارة في مساحة 3×3، وتزيل الحفّارة التراب والرمل والحصى في ثوانٍ، ويقطع فأس الحطّاب "
        "الشجرة كاملة بضربة واحدة. تُصنع كل الأدوات من مواد مألوفة وتعمل في وضعي البقاء والإبداع.";
    static constexpr std::string_view AboutModeEN1_2 =
        "The new tools wear out like ordinary ones and can be enchanted and repaired on an anvil.";
    static constexpr std::string_view AboutModeRU1_2 =
        "Новые инструменты изнашиваются, как обычные, их можно зачаровать и починить на "
        "наковальне.";
    static constexpr std::string_view AboutModeSpanish1_2 =
        "Las nuevas herramientas se desgastan como las normales y se pueden encantar y reparar en "
        "un yunque.";
    static constexpr std::string_view AboutModePortuguese1_2 =
        "As novas ferramentas se desgastam como as comuns e podem ser encantadas e consertadas na "
        "bigorna.";
    static constexpr std::string_view AboutModeArabic1_2 =
        "تبلى الأدوات الجديدة مثل الأدوات العادية، ويمكن إضافة السحر إليها وإصلاحها على السندان.";

    static constexpr std::string_view AboutModeEN2 =
        "Camouflaged Ores turns mining into a real search. Every ore takes on the texture of the "
        "stone around it, so coal, iron, gold and even diamonds blend into the cave walls. Look "
        "closely for the small glints that give them away: the patient miner is always "
        "rewarded.";
    static constexpr std::string_view AboutModeRU2 =
        "«Замаскированные руды» превращают добычу в настоящие поиски. Каждая руда принимает "
        "текстуру окружающего камня, поэтому уголь, железо, золото и даже алмазы сливаются со "
        "стенами пещер. Присматривайтесь к едва заметным блёсткам — они выдают руду, и "
        "терпеливый шахтёр не останется без награды.";
    static constexpr std::string_view AboutModeSpanish2 =
        "Menas Camufladas convierte la minería en una auténtica búsqueda. Cada mena adopta la "
        "textura de la piedra que la rodea, así que el carbón, el hierro, el oro e incluso los "
        "diamantes se confunden con las paredes de las cuevas. Fíjate bien en los pequeños "
        "destellos que las delatan: la paciencia tiene premio.";
    static constexpr std::string_view AboutModePortuguese2 =
        "Minérios Camuflados transforma a mineração numa verdadeira caçada. Cada minério assume a "
        "textura da pedra ao redor, então carvão, ferro, ouro e até diamantes se misturam às "
        "paredes das cavernas. Preste atenção aos pequenos brilhos que os denunciam: o minerador "
        "paciente sempre é recompensado.";
    static constexpr std::string_view AboutModeArabic2 =
        "تحوّل إضافة الخامات المموهة التعدين إلى رحلة بحث حقيقية. يأخذ كل خام شكل الحجر المحيط "
        "به، فيختفي الفحم والحديد والذهب وحتى الألماس بين جدران الكهوف. راقب جيدًا اللمعات "
        "الصغيرة التي تكشفها، فالصبر هنا يُكافأ دائمًا.";
    static constexpr std::string_view AboutModeEN2_2 =
        "Ancient Debris, Quartz and Nether Gold ore will have netherrack textures.";
    static constexpr std::string_view AboutModeRU2_2 =
        "Древние обломки, кварцевая и золотая руда Незера получат текстуру незерака.";
    static constexpr std::string_view AboutModeSpanish2_2 =
        "Los escombros ancestrales, el cuarzo y la mena de oro del Nether tendrán la textura del "
        "netherrack.";
    static constexpr std::string_view AboutModePortuguese2_2 =
        "Detritos ancestrais, quartzo e minério de ouro do Nether terão a textura de netherrack.";
    static constexpr std::string_view AboutModeArabic2_2 =
        "سيحمل الحطام القديم وخام الكوارتز وخام ذهب النذر نسيج صخور النذر.";

    static constexpr std::string_view AboutModeEN3 =
        "Ender Portal lets you build a portal to the End anywhere in the world, no stronghold "
        "needed. Craft the portal frames, place twelve of them in a ring, put an Eye of Ender in "
        "each one and step through. It is the quickest way to face the Ender Dragon once you are "
        "ready.";
    static constexpr std::string_view AboutModeRU3 =
        "«Портал в Край» позволяет построить портал в Край в любом месте мира — искать крепость "
        "больше не нужно. Скрафтите рамки портала, выложите из двенадцати штук кольцо, вставьте в "
        "каждую око Эндера и шагните внутрь. Это самый быстрый путь к битве с Эндер-драконом, "
        "когда вы будете готовы.";
    static constexpr std::string_view AboutModeSpanish3 =
        "Portal del End te permite construir un portal al End en cualquier lugar del mundo, sin "
        "necesidad de buscar una fortaleza. Fabrica los marcos del portal, coloca doce formando un "
        "anillo, pon un ojo de Ender en cada uno y crúzalo. Es el camino más rápido para "
        "enfrentarte al dragón del End cuando estés listo.";
    static constexpr std::string_view AboutModePortuguese3 =
        "Portal do End permite construir um portal para o End em qualquer lugar do mundo, sem "
        "precisar procurar uma fortaleza. Fabrique as molduras do portal, coloque doze delas em "
        "um anel, encaixe um olho do Ender em cada uma e atravesse. É o caminho mais rápido para "
        "enfrentar o Dragão do Ender quando você estiver pronto.";
    static constexpr std::string_view AboutModeArabic3 =
        "تتيح لك إضافة بوابة الإند بناء بوابة إلى عالم الإند في أي مكان من عالمك، دون الحاجة إلى "
        "البحث عن قلعة. اصنع إطارات البوابة، وضع اثني عشر إطارًا على شكل حلقة، وضع عين إندر في "
        "كل منها ثم اعبر. إنها أسرع طريق لمواجهة تنين الإند عندما تكون مستعدًا.";
    static constexpr std::string_view AboutModeEN3_2 =
        "Portal frames are crafted from obsidian, end stone and an Eye of Ender. A frame broken "
        "with a pickaxe drops itself, so the portal can be moved.";
    static constexpr std::string_view AboutModeRU3_2 =
        "Рамки портала крафтятся из обсидиана, эндерняка и ока Эндера. Рамку можно сломать "
        "киркой и забрать, так что портал легко перенести.";
    static constexpr std::string_view AboutModeSpanish3_2 =
        "Los marcos del portal se fabrican con obsidiana, piedra del End y un ojo de Ender. Al "
        "romper un marco con un pico lo recuperas, así que puedes trasladar el portal.";
    static constexpr std::string_view AboutModePortuguese3_2 =
        "As molduras do portal são feitas de obsidiana, pedra do End e um olho do Ender. Quebrar "
        "uma moldura com a picareta devolve o bloco, então o portal pode mudar de lugar.";
    static constexpr std::string_view AboutModeArabic3_2 =
        "تُصنع إطارات البوابة من السبج وحجر الإند وعين إندر. كسر الإطار بالمعول يعيده إليك، "
        "لذلك يمكن نقل البوابة إلى مكان آخر.";

    // Deployment settings, from the build's cache variables.
    static constexpr std::string_view ironsourse = build_settings::ad_app_key;
    static constexpr std::string_view privacyPolicyURL = build_settings::privacy_policy_url;

    // Bare file names in the streaming assets, used exactly as written (case included).
    static constexpr std::string_view FileName1 = "odntoos.mcpack";
    static constexpr std::string_view FileName2 = "moufledoe.mcpack";
    static constexpr std::string_view FileName3 = "vrewsac.mcpack";

    static constexpr std::string_view Skin1 = "Skmoderart1.png";
    static constexpr std::string_view Skin2 = "Skmoderart2.png";
    static constexpr std::string_view Skin3 = "Skmoderart3.png";
    static constexpr std::string_view Skin4 = "Skmoderart4.png";
    static constexpr std::string_view Skin5 = "Skmoderart5.png";
    static constexpr std::string_view Skin6 = "Skmoderart6.png";
};

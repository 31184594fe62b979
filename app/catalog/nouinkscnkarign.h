/*
 * Supplies the app's fixed content as compile-time constants and has no behaviour of its own. The
 * ad start-up reads the test flag from here, and the matching source file registers each field
 * under its member name. The texts are views of string literals, so reading one copies no
 * characters and the view stays valid for the whole run. A change to any value takes a rebuild.
 */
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

#include "platform/BuildSettings.h"
#include "platform/Script.h"

namespace app {

// Static constexpr members are implicitly inline, so they need no definition in a source file even
// though the registration takes their addresses. No object has to be created to read them.
class nouinkscnkarign : public platform::Script {
public:
    // Colours are kept as text, a # and three pairs of hex digits for red, green and blue, so they
    // have to be parsed before use. This one is 254, 156, 255, a light pink.
    static constexpr std::string_view ButtonTitleColor = "#FE9CFF";
    // Red 25, green 174, blue 179: a teal.
    static constexpr std::string_view LoadingBar = "#19AEB3";
    // Red 178, green 24, blue 24: a dark red.
    static constexpr std::string_view LoadingBack = "#B21818";

    // Name-slot switches: the mod list fills slot k only while its switch is "1".
    static constexpr std::string_view ModName1 = "1";
    // The switches are text and not bools, so a value such as "true" would not count as on.
    static constexpr std::string_view ModName2 = "1";
    static constexpr std::string_view ModName3 = "1";
    static constexpr std::string_view ModName4 = "1";

    // Test mode handed to the ad SDK before it starts; false runs it live.
    static constexpr bool TESTADS = false;

    // The language variants stand in the same order as the members of LocalizedText, so a table
    // filled by position can list them as they come here.
    static constexpr std::string_view ModName1EN = "Mod Modern Tools Addon";
    // In UTF-8 a Cyrillic letter takes two bytes, so size() is not the number of letters: the
    // first word here has 3 letters and 6 bytes. Cutting the text at an arbitrary byte could split
    // a letter.
    static constexpr std::string_view ModName1RU = "Мод «Современные инструменты»";
    static constexpr std::string_view ModName1ESP = "Mod Herramientas Modernas";
    static constexpr std::string_view ModName1POR = "Mod Ferramentas Modernas";
    // Arabic is stored in reading order; laying it out from right to left is left to whatever
    // draws the text.
    static constexpr std::string_view ModName1ARA = "مود الأدوات الحديثة";

    // The mod's name also appears inside its first description, there without the leading "Mod",
    // so renaming a mod means editing both in every language.
    static constexpr std::string_view ModName2EN = "Mod Camouflaged Ores";
    static constexpr std::string_view ModName2RU = "Мод «Замаскированные руды»";
    static constexpr std::string_view ModName2ESP = "Mod Menas Camufladas";
    static constexpr std::string_view ModName2POR = "Mod Minérios Camuflados";
    static constexpr std::string_view ModName2ARA = "مود الخامات المموهة";

    // In names the mod number comes before the language (ModName3EN), in descriptions after it
    // (AboutModeEN3).
    static constexpr std::string_view ModName3EN = "Mod Ender Portal";
    static constexpr std::string_view ModName3RU = "Мод «Портал в Край»";
    static constexpr std::string_view ModName3ESP = "Mod Portal del End";
    static constexpr std::string_view ModName3POR = "Mod Portal do End";
    static constexpr std::string_view ModName3ARA = "مود بوابة الإند";

    // The compiler joins neighbouring literals with nothing between them, so each piece but the
    // last ends in a space. Without it "deepslate," and "netherrack" would run together. The
    // source line breaks do not appear in the text.
    static constexpr std::string_view AboutModeEN1 =
        "Modern Tools adds three iron tools for big jobs. The hammer mines stone, deepslate, "
        "netherrack and other rock in a 3×3 square, the excavator digs dirt, sand, gravel and clay "
        "in a 3×3 square, and the lumber axe fells the whole trunk of a tree at once. Sneak to "
        "break a single block.";
    // The angled quotes are ordinary characters inside a literal; a plain double quote would need
    // a backslash.
    static constexpr std::string_view AboutModeRU1 =
        "«Современные инструменты» добавляют три железных инструмента для большой работы. Молот "
        "добывает камень, глубинный сланец, незерак и другую породу квадратом 3×3, экскаватор "
        "копает землю, песок, гравий и глину квадратом 3×3, а топор лесоруба срубает весь ствол "
        "дерева сразу. Крадитесь, чтобы сломать один блок.";
    // Each translation makes the same statements as the English text: three tools, the 3×3 square
    // and sneaking for a single block. A change to one of them has to be made in all five.
    static constexpr std::string_view AboutModeSpanish1 =
        "Herramientas Modernas añade tres herramientas de hierro para los trabajos grandes. El "
        "martillo pica piedra, pizarra profunda, netherrack y otras rocas en un cuadrado de 3×3, "
        "la excavadora cava tierra, arena, grava y arcilla en un cuadrado de 3×3 y el hacha de "
        "leñador tala todo el tronco de un árbol de una vez. Agáchate para romper un solo bloque.";
    static constexpr std::string_view AboutModePortuguese1 =
        "Ferramentas Modernas adiciona três ferramentas de ferro para trabalhos grandes. O "
        "martelo minera pedra, ardósia profunda, netherrack e outras rochas num quadrado de 3×3, a "
        "escavadeira cava terra, areia, cascalho e argila num quadrado de 3×3 e o machado de "
        "lenhador derruba o tronco inteiro de uma árvore de uma vez. Agache para quebrar um só "
        "bloco.";
    static constexpr std::string_view AboutModeArabic1 =
        "تضيف إضافة الأدوات الحديثة ثلاث أدوات حديدية للأعمال الكبيرة. تكسر المطرقة الحجر "
        "والأردواز العميق وصخور النذر وغيرها من الصخور في مربع 3×3، وتحفر الحفّارة التراب والرمل "
        "والحصى والطين في مربع 3×3، ويقطع فأس الحطّاب جذع الشجرة كله دفعة واحدة. انحنِ لتكسر كتلة "
        "واحدة فقط.";
    // The _2 marks the second text of mod 1 and is not part of the mod number.
    static constexpr std::string_view AboutModeEN1_2 =
        "Each tool is crafted from iron blocks and sticks, loses durability for every block it "
        "breaks, takes enchantments and is repaired on an anvil with iron ingots.";
    static constexpr std::string_view AboutModeRU1_2 =
        "Каждый инструмент крафтится из железных блоков и палок, теряет прочность за каждый "
        "сломанный блок, принимает зачарования и чинится на наковальне железными слитками.";
    static constexpr std::string_view AboutModeSpanish1_2 =
        "Cada herramienta se fabrica con bloques de hierro y palos, pierde durabilidad por cada "
        "bloque que rompe, admite encantamientos y se repara en un yunque con lingotes de hierro.";
    static constexpr std::string_view AboutModePortuguese1_2 =
        "Cada ferramenta é feita com blocos de ferro e gravetos, perde durabilidade a cada bloco "
        "que quebra, aceita encantamentos e é consertada na bigorna com barras de ferro.";
    static constexpr std::string_view AboutModeArabic1_2 =
        "تُصنع كل أداة من كتل الحديد والعصي، وتفقد من متانتها مع كل كتلة تكسرها، وتقبل السحر، "
        "وتُصلح على السندان بسبائك الحديد.";

    // Coal, iron, gold and diamond are named in each of the five variants, so a change to that set
    // of ores means five edits.
    static constexpr std::string_view AboutModeEN2 =
        "Camouflaged Ores turns mining into a real search. Stone and netherrack get new textures, "
        "and coal, iron, gold and diamond ore in stone wear exactly the same picture as the stone "
        "around them, so nothing on the surface gives them away. Other ores, and ores in "
        "deepslate, keep their usual look.";
    static constexpr std::string_view AboutModeRU2 =
        "«Замаскированные руды» превращают добычу в настоящие поиски. Камень и незерак получают "
        "новые текстуры, а угольная, железная, золотая и алмазная руды в камне носят ту же "
        "картинку, что и камень вокруг, так что снаружи их ничто не выдаёт. Другие руды и руды в "
        "глубинном сланце выглядят как обычно.";
    static constexpr std::string_view AboutModeSpanish2 =
        "Menas Camufladas convierte la minería en una auténtica búsqueda. La piedra y el "
        "netherrack reciben texturas nuevas, y las menas de carbón, hierro, oro y diamante en "
        "piedra llevan la misma imagen que la piedra que las rodea, así que nada las delata por "
        "fuera. Las demás menas y las de pizarra profunda se ven como siempre.";
    static constexpr std::string_view AboutModePortuguese2 =
        "Minérios Camuflados transforma a mineração numa verdadeira caçada. A pedra e o netherrack "
        "ganham texturas novas, e os minérios de carvão, ferro, ouro e diamante na pedra usam a "
        "mesma imagem da pedra ao redor, então nada os denuncia por fora. Os outros minérios e os "
        "da ardósia profunda continuam com a aparência de sempre.";
    static constexpr std::string_view AboutModeArabic2 =
        "تحوّل إضافة الخامات المموهة التعدين إلى رحلة بحث حقيقية. يحصل الحجر وصخور النذر على أنسجة "
        "جديدة، وتحمل خامات الفحم والحديد والذهب والألماس في الحجر الصورة نفسها التي يحملها الحجر "
        "من حولها، فلا شيء يكشفها من الخارج. أما الخامات الأخرى والخامات في الأردواز العميق فتبقى "
        "على شكلها المعتاد.";
    static constexpr std::string_view AboutModeEN2_2 =
        "Ancient Debris, Quartz and Nether Gold ore will have netherrack textures.";
    static constexpr std::string_view AboutModeRU2_2 =
        "Древние обломки, кварцевая и золотая руда Незера получат текстуру незерака.";
    // The space after "del" sits at the end of the first piece; moving the line break means moving
    // the space with it.
    static constexpr std::string_view AboutModeSpanish2_2 =
        "Los escombros ancestrales, el cuarzo y la mena de oro del Nether tendrán la textura del "
        "netherrack.";
    static constexpr std::string_view AboutModePortuguese2_2 =
        "Detritos ancestrais, quartzo e minério de ouro do Nether terão a textura de netherrack.";
    static constexpr std::string_view AboutModeArabic2_2 =
        "سيحمل الحطام القديم وخام الكوارتز وخام ذهب النذر نسيج صخور النذر.";

    // The twelve follows from the 3×3 space: three frames on each of four sides, with the corners
    // left open. The number is spelled out as a word in every language, so a search for the digits
    // will not find it.
    static constexpr std::string_view AboutModeEN3 =
        "Ender Portal lets you build your own portal to the End, no stronghold needed. Craft End "
        "portal frames, place twelve of them in a ring around a 3×3 space while standing inside "
        "the ring, and put an Eye of Ender in each frame: the portal lights up and takes you to "
        "the End.";
    static constexpr std::string_view AboutModeRU3 =
        "«Портал в Край» позволяет построить собственный портал в Край — искать крепость не нужно. "
        "Скрафтите рамки портала, поставьте двенадцать штук кольцом вокруг площадки 3×3, стоя "
        "внутри кольца, и вставьте в каждую рамку око Эндера: портал загорится и перенесёт вас в "
        "Край.";
    static constexpr std::string_view AboutModeSpanish3 =
        "Portal del End te permite construir tu propio portal al End sin buscar una fortaleza. "
        "Fabrica marcos del portal, coloca doce formando un anillo alrededor de un espacio de 3×3 "
        "mientras estás dentro del anillo y pon un ojo de Ender en cada marco: el portal se "
        "enciende y te lleva al End.";
    static constexpr std::string_view AboutModePortuguese3 =
        "Portal do End permite construir o seu próprio portal para o End, sem procurar uma "
        "fortaleza. Fabrique molduras do portal, coloque doze delas em um anel ao redor de um "
        "espaço de 3×3 estando dentro do anel e encaixe um olho do Ender em cada moldura: o portal "
        "se acende e leva você ao End.";
    static constexpr std::string_view AboutModeArabic3 =
        "تتيح لك إضافة بوابة الإند بناء بوابتك الخاصة إلى عالم الإند دون البحث عن قلعة. اصنع "
        "إطارات البوابة، وضع اثني عشر إطارًا على شكل حلقة حول مساحة 3×3 وأنت واقف داخل الحلقة، ثم "
        "ضع عين إندر في كل إطار: تضيء البوابة وتنقلك إلى الإند.";
    // The numbers here and in the first description belong together. Twelve frames at four per
    // craft take three crafts: 15 end stone, 3 eyes and 9 obsidian. Filling the frames takes 12
    // more eyes, 15 in all.
    static constexpr std::string_view AboutModeEN3_2 =
        "A crafting table makes four frames from five end stone, an Eye of Ender and three "
        "obsidian. In survival, a pickaxe hit takes a frame back with its eye and puts the portal "
        "out.";
    static constexpr std::string_view AboutModeRU3_2 =
        "Верстак делает четыре рамки из пяти блоков эндерняка, ока Эндера и трёх блоков обсидиана. "
        "В режиме выживания удар киркой снимает рамку вместе с её оком и гасит портал.";
    static constexpr std::string_view AboutModeSpanish3_2 =
        "La mesa de trabajo hace cuatro marcos con cinco bloques de piedra del End, un ojo de "
        "Ender y tres de obsidiana. En supervivencia, un golpe de pico recupera un marco con su "
        "ojo y apaga el portal.";
    static constexpr std::string_view AboutModePortuguese3_2 =
        "A bancada de trabalho faz quatro molduras com cinco blocos de pedra do End, um olho do "
        "Ender e três de obsidiana. Na sobrevivência, um golpe de picareta recupera a moldura "
        "com o olho e apaga o portal.";
    // The recipe's amounts are written as words here too, so they have to be changed by hand in
    // each translation.
    static constexpr std::string_view AboutModeArabic3_2 =
        "تصنع طاولة الصناعة أربعة إطارات من خمس كتل من حجر الإند وعين إندر وثلاث كتل من السبج. في "
        "وضع البقاء، ضربة بالمعول تعيد إليك الإطار مع عينه وتطفئ البوابة.";

    // Deployment settings, from the build's cache variables.
    static constexpr std::string_view ironsourse = build_settings::ad_app_key;
    // A constexpr member accepts only a value known at compile time, so the build setting must be
    // a constant as well and cannot be read from a file at run time.
    static constexpr std::string_view privacyPolicyURL = build_settings::privacy_policy_url;

    // Bare file names in the streaming assets, used exactly as written (case included).
    static constexpr std::string_view FileName1 = "odntoos.mcpack";
    // The extension is part of the value. Minecraft recognises packs by .mcpack, so a renamed file
    // should keep it.
    static constexpr std::string_view FileName2 = "moufledoe.mcpack";
    static constexpr std::string_view FileName3 = "vrewsac.mcpack";

    // The number in the member name matches the one in the file name and the page numbers of
    // SelectMod::skinDown, 1 to 6. A seventh skin would also need its own save flag, a selection
    // operation and a line in each of the two registrations.
    static constexpr std::string_view Skin1 = "Skmoderart1.png";
    static constexpr std::string_view Skin2 = "Skmoderart2.png";
    static constexpr std::string_view Skin3 = "Skmoderart3.png";
    static constexpr std::string_view Skin4 = "Skmoderart4.png";
    static constexpr std::string_view Skin5 = "Skmoderart5.png";
    static constexpr std::string_view Skin6 = "Skmoderart6.png";
};

}  // namespace app

#include "hosts/render/AdView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "services/adsim/Parse.h"

namespace hosts::render {

namespace {

using platform::Colour;
using View = adsim::View;

Colour hex(const char* text) { return *Colour::parse_html(text); }
Colour with_alpha(Colour c, float a) { return {c.r, c.g, c.b, a}; }

// Theme of the catalogue: button colour, button label colour.
const Colour teal = hex("#19AEB3");
const Colour pink = hex("#FE9CFF");
const Colour amber = hex("#F9B233");
const Colour ink = hex("#14262C");
const Colour white = hex("#FFFFFF");

constexpr float banner_height = 160;

// Pieces, in canvas units (lower-left corner, y up).
constexpr CanvasRect full{0, 0, canvas_width, canvas_height};
constexpr CanvasRect close_button{930, 1760, 120, 120};
constexpr CanvasRect interstitial_continue{240, 300, 600, 150};
constexpr CanvasRect collect_button{215, 420, 650, 150};
constexpr CanvasRect consent_card{60, 480, 960, 960};
constexpr CanvasRect consent_accept{110, 700, 860, 140};
constexpr CanvasRect consent_decline{110, 530, 860, 130};

const std::map<std::string, std::map<std::string, std::string>>& texts() {
    static const std::map<std::string, std::map<std::string, std::string>> t = {
        {"en",
         {{"badge", "TEST AD"},
          {"banner_title", "Simulated banner"},
          {"banner_note", "No real ad network is contacted"},
          {"interstitial_title", "Test interstitial"},
          {"interstitial_body", "This full-screen ad is simulated. Close it to go on."},
          {"close", "Close"},
          {"video_title", "Test rewarded video"},
          {"video_body", "Watch to the end to get your reward"},
          {"video_skip", "Closing early gives no reward"},
          {"video_done", "Reward earned!"},
          {"collect", "Collect reward"},
          {"consent_badge", "TEST CONSENT FORM"},
          {"consent_title", "Your privacy"},
          {"consent_body",
           "We and our ad partners use data to show you ads. Do you agree to personalised ads?"},
          {"accept", "Accept"},
          {"decline", "Decline"}}},
        {"ru",
         {{"badge", "ТЕСТОВАЯ РЕКЛАМА"},
          {"banner_title", "Тестовый баннер"},
          {"banner_note", "Реальная рекламная сеть не используется"},
          {"interstitial_title", "Тестовая полноэкранная реклама"},
          {"interstitial_body", "Это имитация полноэкранной рекламы. Закройте её, чтобы продолжить."},
          {"close", "Закрыть"},
          {"video_title", "Тестовое видео с наградой"},
          {"video_body", "Досмотрите до конца, чтобы получить награду"},
          {"video_skip", "Если закрыть раньше, награды не будет"},
          {"video_done", "Награда получена!"},
          {"collect", "Забрать награду"},
          {"consent_badge", "ТЕСТОВАЯ ФОРМА СОГЛАСИЯ"},
          {"consent_title", "Ваша конфиденциальность"},
          {"consent_body",
           "Мы и наши рекламные партнёры используем данные, чтобы показывать вам рекламу. Вы согласны на "
           "персонализированную рекламу?"},
          {"accept", "Принять"},
          {"decline", "Отклонить"}}},
        {"es",
         {{"badge", "ANUNCIO DE PRUEBA"},
          {"banner_title", "Banner simulado"},
          {"banner_note", "No se contacta ninguna red publicitaria real"},
          {"interstitial_title", "Intersticial de prueba"},
          {"interstitial_body", "Este anuncio a pantalla completa es simulado. Ciérralo para continuar."},
          {"close", "Cerrar"},
          {"video_title", "Vídeo con recompensa de prueba"},
          {"video_body", "Míralo hasta el final para obtener tu recompensa"},
          {"video_skip", "Si lo cierras antes, no hay recompensa"},
          {"video_done", "¡Recompensa obtenida!"},
          {"collect", "Recoger recompensa"},
          {"consent_badge", "FORMULARIO DE CONSENTIMIENTO DE PRUEBA"},
          {"consent_title", "Tu privacidad"},
          {"consent_body",
           "Nosotros y nuestros socios publicitarios usamos datos para mostrarte anuncios. ¿Aceptas los "
           "anuncios personalizados?"},
          {"accept", "Aceptar"},
          {"decline", "Rechazar"}}},
        {"pt",
         {{"badge", "ANÚNCIO DE TESTE"},
          {"banner_title", "Banner simulado"},
          {"banner_note", "Nenhuma rede de anúncios real é contatada"},
          {"interstitial_title", "Intersticial de teste"},
          {"interstitial_body", "Este anúncio em tela cheia é simulado. Feche-o para continuar."},
          {"close", "Fechar"},
          {"video_title", "Vídeo premiado de teste"},
          {"video_body", "Assista até o fim para ganhar sua recompensa"},
          {"video_skip", "Fechar antes não dá recompensa"},
          {"video_done", "Recompensa ganha!"},
          {"collect", "Receber recompensa"},
          {"consent_badge", "FORMULÁRIO DE CONSENTIMENTO DE TESTE"},
          {"consent_title", "Sua privacidade"},
          {"consent_body",
           "Nós e nossos parceiros de anúncios usamos dados para mostrar anúncios. Você concorda com anúncios "
           "personalizados?"},
          {"accept", "Aceitar"},
          {"decline", "Recusar"}}},
        {"ar",
         {{"badge", "إعلان تجريبي"},
          {"banner_title", "بانر تجريبي"},
          {"banner_note", "لا يتم الاتصال بأي شبكة إعلانات حقيقية"},
          {"interstitial_title", "إعلان بيني تجريبي"},
          {"interstitial_body", "هذا الإعلان بملء الشاشة تجريبي. أغلقه للمتابعة."},
          {"close", "إغلاق"},
          {"video_title", "فيديو تجريبي بمكافأة"},
          {"video_body", "شاهد حتى النهاية لتحصل على مكافأتك"},
          {"video_skip", "الإغلاق المبكر لا يمنح مكافأة"},
          {"video_done", "حصلت على المكافأة!"},
          {"collect", "استلم المكافأة"},
          {"consent_badge", "نموذج موافقة تجريبي"},
          {"consent_title", "خصوصيتك"},
          {"consent_body", "نستخدم نحن وشركاؤنا في الإعلانات البيانات لعرض الإعلانات لك. هل توافق على الإعلانات المخصصة؟"},
          {"accept", "موافق"},
          {"decline", "رفض"}}},
    };
    return t;
}

bool pressed_is(const AdScreen& s, AdControl c) { return s.pressed == c; }

// A piece's place in the language's layout: mirrored across the canvas for right-to-left
// languages, as the scene is (the close button at the left, the badge at the right).
CanvasRect side(const AdScreen& s, CanvasRect r) {
    if (right_to_left(s.language)) r.x = canvas_width - r.x - r.w;
    return r;
}

Colour shade(Colour c, bool pressed) {
    return pressed ? Colour{c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a} : c;
}

// One of the localized texts, named "ad KEY" in the record of drawn texts.
void say(SceneRenderer& r, const AdScreen& s, const CanvasRect& at, const char* key, float size, Colour colour,
         Align align, bool bold, bool one_line = false) {
    r.text(at, TextBox{ad_text(s.language, key), size, colour, align, bold, one_line, std::string("ad ") + key});
}

void badge(SceneRenderer& r, const AdScreen& s, const CanvasRect& at, const char* key) {
    r.fill(at, amber, at.h / 2);
    say(r, s, CanvasRect{at.x + 16, at.y, at.w - 32, at.h}, key, 34, ink, Align::Centre, true, true);
}

void close_cross(SceneRenderer& r, const AdScreen& s, AdControl control) {
    const CanvasRect at = side(s, close_button);
    r.fill(at, shade(with_alpha(white, 0.22f), pressed_is(s, control)), at.w / 2);
    r.text(at, TextBox{"\u00D7", 84, white, Align::Centre, true, false, "ad close cross"});
}

void pill_button(SceneRenderer& r, const AdScreen& s, const CanvasRect& at, const char* key, Colour fill, Colour label,
                 bool pressed) {
    r.fill(at, shade(fill, pressed), at.h / 2);
    say(r, s, CanvasRect{at.x + 30, at.y, at.w - 60, at.h}, key, 50, label, Align::Centre, true, true);
}

std::optional<CanvasRect> banner_rect(const AdScreen& s) {
    const View& v = s.view;
    if (v.banner == 1024) return CanvasRect{0, 0, banner_height, canvas_height};
    if (v.banner == 2048) return CanvasRect{canvas_width - banner_height, 0, banner_height, canvas_height};
    if (v.banner_view && s.display_height > 0) {
        float top = canvas_height - float(v.banner_view_y) * canvas_height / float(s.display_height);
        float y = std::clamp(top - banner_height, 0.0f, canvas_height - banner_height);
        return CanvasRect{0, y, canvas_width, banner_height};
    }
    if (v.banner) return CanvasRect{0, 0, canvas_width, banner_height};
    return std::nullopt;
}

void draw_banner(SceneRenderer& r, const AdScreen& s, const CanvasRect& b) {
    r.fill(b, white);
    if (b.w < b.h) {  // a side banner: the badge and the title stacked
        r.fill(CanvasRect{b.x, b.y + b.h - 6, b.w, 6}, teal);
        badge(r, s, CanvasRect{b.x + 10, b.y + b.h - 120, b.w - 20, 70}, "badge");
        return;
    }
    r.fill(CanvasRect{b.x, b.y + b.h - 6, b.w, 6}, teal);
    // The badge and the title on one row, the note across the whole strip below them.
    badge(r, s, side(s, CanvasRect{b.x + 28, b.y + 80, 420, 64}), "badge");
    say(r, s, side(s, CanvasRect{b.x + 472, b.y + 82, b.w - 500, 60}), "banner_title", 40, ink, Align::Natural, true);
    say(r, s, side(s, CanvasRect{b.x + 28, b.y + 14, b.w - 56, 56}), "banner_note", 30, hex("#546E7A"), Align::Natural, false);
}

void draw_interstitial(SceneRenderer& r, const AdScreen& s) {
    r.fill(full, hex("#0E2A30"));
    badge(r, s, side(s, CanvasRect{40, 1775, 440, 90}), "badge");
    close_cross(r, s, AdControl::CloseInterstitial);
    // The "creative": the letters AD in blocks, in the theme colours.
    const CanvasRect art{190, 900, 700, 700};
    r.fill(art, teal, 60);
    static const char* blocks[] = {".###..####.", "#...#.#...#", "#...#.#...#", "#####.#...#",
                                   "#...#.#...#", "#...#.#...#", "#...#.####."};
    constexpr float cell = 50;
    const float left = art.x + (art.w - 11 * cell) / 2, top = art.y + (art.h + 7 * cell) / 2;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 11; ++col)
            if (blocks[row][col] == '#')
                r.fill(CanvasRect{left + float(col) * cell, top - float(row + 1) * cell, cell, cell}, pink);
    say(r, s, CanvasRect{80, 690, 920, 160}, "interstitial_title", 64, white, Align::Centre, true);
    say(r, s, CanvasRect{100, 520, 880, 170}, "interstitial_body", 42, hex("#B9D9DC"), Align::Centre, false);
    pill_button(r, s, interstitial_continue, "close", teal, pink, pressed_is(s, AdControl::CloseInterstitial));
}

void draw_video(SceneRenderer& r, const AdScreen& s) {
    const double remaining = s.view.video_remaining;
    r.fill(full, hex("#050B0D"));
    badge(r, s, side(s, CanvasRect{40, 1775, 440, 90}), "badge");
    close_cross(r, s, remaining > 0 ? AdControl::CloseVideo : AdControl::CollectReward);
    say(r, s, CanvasRect{80, 1540, 920, 130}, "video_title", 62, white, Align::Centre, true);

    const CanvasRect dial{340, 960, 400, 400};
    r.fill(dial, remaining > 0 ? teal : pink, dial.w / 2);
    // Whole seconds left; the simulator's delays are at most a day, so they fit the dial's text.
    const std::string middle =
        remaining > 0 ? std::to_string(std::lround(std::ceil(std::min(remaining, adsim::max_delay_seconds)))) : "\u2713";
    r.text(dial, TextBox{middle, 190, remaining > 0 ? white : ink, Align::Centre, true, false, "ad countdown"});

    const CanvasRect track{120, 860, 840, 28};
    r.fill(track, hex("#23343A"), 14);
    double done = s.video_length > 0 ? std::clamp(1.0 - remaining / s.video_length, 0.0, 1.0) : 1.0;
    if (done > 0) r.fill(side(s, CanvasRect{track.x, track.y, float(track.w * done), track.h}), pink, 14);

    if (remaining > 0) {
        say(r, s, CanvasRect{80, 700, 920, 120}, "video_body", 46, white, Align::Centre, false);
        say(r, s, CanvasRect{80, 600, 920, 90}, "video_skip", 36, hex("#8FA5AA"), Align::Centre, false);
    } else {
        say(r, s, CanvasRect{80, 680, 920, 130}, "video_done", 64, pink, Align::Centre, true);
        pill_button(r, s, collect_button, "collect", teal, pink, pressed_is(s, AdControl::CollectReward));
    }
}

void draw_consent(SceneRenderer& r, const AdScreen& s) {
    r.fill(full, with_alpha(hex("#000000"), 0.62f));
    r.fill(consent_card, white, 48);
    const CanvasRect c = consent_card;
    badge(r, s, CanvasRect{c.x + 60, c.y + c.h - 130, c.w - 120, 76}, "consent_badge");
    say(r, s, CanvasRect{c.x + 60, c.y + c.h - 260, c.w - 120, 110}, "consent_title", 62, ink, Align::Natural, true);
    say(r, s, CanvasRect{c.x + 60, c.y + 400, c.w - 120, 280}, "consent_body", 42, hex("#37474F"), Align::Natural, false);
    pill_button(r, s, consent_accept, "accept", teal, white, pressed_is(s, AdControl::ConsentAccept));
    pill_button(r, s, consent_decline, "decline", hex("#E3EBED"), ink, pressed_is(s, AdControl::ConsentDecline));
}

}  // namespace

const std::string& ad_text(const std::string& language, const std::string& key) {
    auto lang = texts().find(language);
    if (lang == texts().end()) lang = texts().find("en");
    auto it = lang->second.find(key);
    return it != lang->second.end() ? it->second : texts().at("en").at(key);
}

bool ad_covers_scene(const View& view) { return view.full_screen != View::FullScreen::None || view.form; }

void draw_ads(SceneRenderer& r, const AdScreen& s) {
    if (auto b = banner_rect(s)) draw_banner(r, s, *b);
    switch (s.view.full_screen) {
        case View::FullScreen::Interstitial: draw_interstitial(r, s); break;
        case View::FullScreen::RewardedVideo: draw_video(r, s); break;
        case View::FullScreen::None: break;
    }
    if (s.view.form) draw_consent(r, s);
}

AdControl ad_control_at(const AdScreen& s, platform::Vec2 p) {
    if (s.view.form) {
        if (consent_accept.contains(p)) return AdControl::ConsentAccept;
        if (consent_decline.contains(p)) return AdControl::ConsentDecline;
        return AdControl::Blocked;
    }
    switch (s.view.full_screen) {
        case View::FullScreen::Interstitial:
            if (side(s, close_button).contains(p) || interstitial_continue.contains(p)) return AdControl::CloseInterstitial;
            return AdControl::Blocked;
        case View::FullScreen::RewardedVideo:
            if (s.view.video_remaining <= 0 && (collect_button.contains(p) || side(s, close_button).contains(p)))
                return AdControl::CollectReward;
            if (side(s, close_button).contains(p)) return AdControl::CloseVideo;
            return AdControl::Blocked;
        case View::FullScreen::None: break;
    }
    if (auto b = banner_rect(s); b && b->contains(p)) return AdControl::Blocked;
    return AdControl::None;
}

}  // namespace hosts::render

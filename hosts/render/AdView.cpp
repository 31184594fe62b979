/*
 * Draws the simulated ads straight through a SceneRenderer and answers what lies where in them.
 * Geometry::lay_out() turns the view, language and layout of an AdScreen into a Pieces;
 * draw_ads(), ad_pieces() and ad_control_at() each compute it afresh, so the picture, the list of
 * pieces and the hit test agree as long as they get the same AdScreen. Sizes are measured from the
 * localized texts before anything is placed, and the measuring code assumes the same margins that
 * the drawing helpers use. Canvas y grows upwards, so columns are stacked by subtracting from a
 * top edge.
 */
#include "hosts/render/AdView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "services/adsim/Parse.h"

namespace hosts::render {

namespace {

using platform::Colour;
using View = services::adsim::View;

// Dereferences the parsed colour unchecked, so it is meant for the valid literals in this code,
// not for text from outside.
Colour hex(const char* text) { return *Colour::parse_html(text); }
Colour with_alpha(Colour c, float a) { return {c.r, c.g, c.b, a}; }

// Theme of the catalogue: button colour, button label colour.
const Colour teal = hex("#19AEB3");
const Colour pink = hex("#FE9CFF");
const Colour amber = hex("#F9B233");
const Colour ink = hex("#14262C");
const Colour white = hex("#FFFFFF");

// The dp sizes go through Geometry::dp() before use, while gap is already in canvas units and must
// not.
constexpr float banner_dp = 50;  // a banner's height (a side banner's width)
constexpr float bar_dp = 56;     // the row of a full-screen piece's badge and close button
constexpr float close_dp = 48;   // the close button, a touch target
constexpr float edge_dp = 12;    // between the insets and the pieces at the edges
constexpr float gap = 40;        // between the pieces of a full-screen ad, canvas units

// Built on the first call and kept from then on, so ad_text() can hand out references into it. The
// "en" table has to hold every key in use, because it is the last fallback for the other
// languages.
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
          {"consent_body", "We and our ad partners use data to show you ads. Do you agree to personalised ads?"},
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
          {"consent_title", "О ваших данных"},
          {"consent_body",
           "Мы и наши рекламные партнёры используем данные, чтобы показывать вам рекламу. Вы согласны на "
           "рекламу, подобранную для вас?"},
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
          {"consent_body",
           "نستخدم نحن وشركاؤنا في الإعلانات البيانات لعرض الإعلانات لك. هل توافق على الإعلانات المخصصة؟"},
          {"accept", "موافق"},
          {"decline", "رفض"}}},
    };
    return t;
}

bool pressed_is(const AdScreen& s, AdControl c) { return s.pressed == c; }

// A pressed piece is a fifth darker: a channel of 1.0 becomes 0.8. Alpha is kept, so a translucent
// piece stays as translucent as before.
Colour shade(Colour c, bool pressed) { return pressed ? Colour{c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a} : c; }

// Where each piece of what is on screen lies, in canvas units. Drawing and pointer hits use the
// same places.
struct Pieces {
    // Empty when no banner is shown. The plain rects below have no such mark: they are meaningful
    // only for the pieces lay_out() placed for the present view, so readers test the view before
    // they use one.
    std::optional<CanvasRect> banner;
    // A full-screen piece: the badge and close button at its top, then its content.
    CanvasRect badge, close;
    // Shared by the two kinds of full-screen ad. In the rewarded video, body holds the instruction
    // while it plays and the reward text afterwards; note belongs to the first state, button to
    // the second.
    CanvasRect art, title, body, note, dial, track, button;
    // The consent form.
    CanvasRect card, accept, decline;
};

// Works out places for one AdScreen. It keeps references to the screen and its layout, so both
// must outlive it, and it dereferences the screen's layout and measure pointers without a test.
class Geometry {
public:
    // inside_ is computed through l_, and members are initialized in declaration order, so l_ has
    // to stay declared before inside_.
    explicit Geometry(const AdScreen& s) : s_(s), l_(*s.layout), inside_(l_.inset_area()) {}

    float dp(float v) const { return l_.dp(v); }
    // The middle of the inset area, which differs from the middle of the canvas when the left and
    // right insets are unequal.
    float centre() const { return inside_.x + inside_.w / 2; }
    const CanvasRect& inside() const { return inside_; }
    // The full canvas, insets included, for backgrounds that must leave no strip of scene at the
    // edges.
    CanvasRect whole() const { return {0, 0, canvas_width, l_.canvas_height()}; }
    // A piece's place in the language's layout: mirrored inside the insets for right-to-left
    // languages, as the scene is (the close button at the left, the badge at the right).
    CanvasRect side(CanvasRect r) const { return l_.input().rtl ? engine::mirrored(r, inside_) : r; }
    // The height of a text wrapped in `width` and the width of its widest line, in canvas units.
    float text_height(const char* key, float size, bool bold, float width) const {
        // Measures in pixels, then converts back to canvas units. The width is rounded down and
        // the height up with a pixel to spare, so rounding cannot make the box too small: at scale
        // 0.5 a measured 70.2 px becomes 72 px, or 144 units.
        const float k = l_.scale();
        return std::ceil(s_.measure->text_height(ad_text(s_.language, key), l_.text_size(size) * k, bold,
                                                 std::floor(width * k)) +
                         1) /
               k;
    }
    float text_width(const char* key, float size, bool bold) const {
        // Rounded up with a spare pixel like text_height(), so that a box of this width does not
        // force a wrap.
        const float k = l_.scale();
        return std::ceil(s_.measure->text_width(ad_text(s_.language, key), l_.text_size(size) * k, bold) + 1) / k;
    }

    // The row at the top of a full-screen piece.
    void top_bar(Pieces& p) const {
        // Must run before centre_column(), which hangs the column from the badge's lower edge.
        const float top = inside_.y + inside_.h - dp(edge_dp);
        // The row grows beyond its dp height when a large text size makes the badge's text taller
        // than that.
        const float bar = std::max(dp(bar_dp), text_height("badge", 34, true, canvas_width) + 24);
        // Centred in the row's height: in a row of 56 dp the 48 dp button has 4 dp above and below
        // it.
        p.close = side({inside_.x + inside_.w - dp(edge_dp) - dp(close_dp), top - (bar + dp(close_dp)) / 2,
                        dp(close_dp), dp(close_dp)});
        // The widest the badge may get. It starts 40 units in from the inset, and this leaves two
        // edge widths, 24 dp, between it and the close button.
        const float room = inside_.w - 3 * dp(edge_dp) - dp(close_dp) - 40;
        // At least 440 units, wider for a long text, but the room beside the close button has the
        // last word.
        const float w = std::min(room, std::max(440.0f, text_width("badge", 34, true) + 40));
        p.badge = side({inside_.x + 40, top - bar, w, bar});
    }

    // A pill button around a label, centred on `x`.
    CanvasRect pill(const char* key, float size, float x, float top) const {
        // Keeps 60 units free at each side. Within that limit the pill is at least 600 wide: a
        // label of 500 units gets 600, one of 700 gets 780.
        const float most = inside_.w - 120;
        const float w = std::min(most, std::max(600.0f, text_width(key, size, true) + 80));
        // The label wraps within w - 60, the same width pill_button() gives it, so a label too
        // long for one line makes the pill taller.
        const float h = std::max(150.0f, text_height(key, size, true, w - 60) + 40);
        return {x - w / 2, top - h, w, h};
    }

    // The pieces of a column centred in the room below the top bar, top to bottom; `art` is
    // the square that gives way when the texts need the room.
    void centre_column(Pieces& p, std::vector<CanvasRect*> pieces, CanvasRect* art, float art_size) const {
        // Expects the badge to be placed and the height of each piece but `art` to be set. The
        // list must not be empty, since its size less one gives the number of gaps.
        const float room_top = p.badge.y - gap, room_bottom = inside_.y + dp(edge_dp);
        float texts = gap * float(pieces.size() - 1);
        for (CanvasRect* r : pieces)
            if (r != art) texts += r->h;
        const float room = room_top - room_bottom;
        if (art) {
            // The square takes what the texts leave, up to art_size: with 1500 units of room and
            // 900 of texts and gaps, an art_size of 700 shrinks to 600. It can shrink to nothing,
            // which the drawing code tests for.
            const float size = std::clamp(room - texts, 0.0f, art_size);
            *art = {centre() - size / 2, 0, size, size};
        }
        float total = texts + (art ? art->h : 0);
        // Spare room is split above and below: a total of 1200 in 1500 starts 150 down. A column
        // taller than the room starts at its top and runs over at the bottom.
        float top = room_top - std::max(0.0f, (room - total) / 2);
        for (CanvasRect* r : pieces) {
            // A rect's y is its lower edge, so the height comes off before the y is stored and the
            // gap after it.
            r->y = top - r->h;
            top -= r->h + gap;
        }
    }

    // A text across the column, as tall as it needs.
    CanvasRect line(const char* key, float size, bool bold, float width) const {
        // The y of 0 is a placeholder that centre_column() replaces.
        return {centre() - width / 2, 0, width, text_height(key, size, bold, width)};
    }

    // Places the pieces of the present view. For a full-screen ad the order matters: the top bar
    // first, then the sizes of the texts and buttons, and centre_column() last, as it needs both.
    Pieces lay_out() const {
        Pieces p;
        const View& v = s_.view;
        const float band = dp(banner_dp);
        // The side strips are tested first, so they win over banner_view. 1024 puts the strip at
        // the left edge and 2048 at the right, in every language.
        if (v.banner == 1024)
            p.banner = CanvasRect{inside_.x, inside_.y, band, inside_.h};
        else if (v.banner == 2048)
            p.banner = CanvasRect{inside_.x + inside_.w - band, inside_.y, band, inside_.h};
        else if (v.banner_view) {
            // The app's height counts pixels downwards, the canvas counts units upwards: on a
            // canvas 2000 high at scale 2, 1200 px gives a top of 1400. The strip hangs below
            // that, clamped so that it stays inside the insets.
            const float top = l_.canvas_height() - float(v.banner_view_y) / l_.scale();
            p.banner =
                CanvasRect{inside_.x, std::clamp(top - band, inside_.y, inside_.y + inside_.h - band), inside_.w, band};
        } else if (v.banner) {
            p.banner = CanvasRect{inside_.x, inside_.y, inside_.w, band};
        }
        // The texts keep 60 units free at each side on a narrow screen and stop at 920 on a wide
        // one, so lines do not get too long.
        const float column = std::min(920.0f, inside_.w - 120);
        if (v.full_screen == View::FullScreen::Interstitial) {
            top_bar(p);
            p.title = line("interstitial_title", 64, true, column);
            p.body = line("interstitial_body", 42, false, column);
            p.button = pill("close", 50, centre(), 0);
            // The pointers fix the order from top to bottom; the picture is listed both as a piece
            // and as the one that may shrink.
            centre_column(p, {&p.art, &p.title, &p.body, &p.button}, &p.art, 700);
        } else if (v.full_screen == View::FullScreen::RewardedVideo) {
            top_bar(p);
            p.title = line("video_title", 62, true, column);
            p.track = {centre() - column / 2, 0, column, 28};
            // The same test picks the pieces here and in draw_video(), ad_pieces() and
            // ad_control_at(). They have to change together, or one would use a rect that was not
            // placed.
            if (v.video_remaining > 0) {
                p.body = line("video_body", 46, false, column);
                p.note = line("video_skip", 36, false, column);
                // The dial is the piece that gives way here, at most 400 across.
                centre_column(p, {&p.title, &p.dial, &p.track, &p.body, &p.note}, &p.dial, 400);
            } else {
                p.body = line("video_done", 64, true, column);
                p.button = pill("collect", 50, centre(), 0);
                centre_column(p, {&p.title, &p.dial, &p.track, &p.body, &p.button}, &p.dial, 400);
            }
        }
        if (v.form) {
            // The card's content is inset by 60 on each side, hence the 120 less.
            const float w = std::min(960.0f, inside_.w - 120), inner = w - 120;
            const float x = centre() - w / 2;
            // The text is measured 32 narrower than the badge because badge() draws it with 16
            // free at each side.
            CanvasRect badge{x + 60, 0, inner, text_height("consent_badge", 34, true, inner - 32) + 28};
            CanvasRect title{x + 60, 0, inner, text_height("consent_title", 62, true, inner)};
            CanvasRect body{x + 60, 0, inner, text_height("consent_body", 42, false, inner)};
            CanvasRect accept = pill("accept", 50, centre(), 0), decline = pill("decline", 50, centre(), 0);
            // Both buttons take the card's width less 50 at each side, whatever the length of
            // their labels, so they line up.
            accept.x = decline.x = x + 50;
            accept.w = decline.w = w - 100;
            // These spacings must match the loop below. Pieces of 70, 75, 200, 150 and 150 add up
            // to 645, and the spacings add 260, for a card of 905.
            const float h = 60 + badge.h + 30 + title.h + 30 + body.h + 50 + accept.h + 30 + decline.h + 60;
            // Centred in the inset area; a card taller than that stands on its lower edge.
            p.card = {x, inside_.y + std::max(0.0f, (inside_.h - h) / 2), w, h};
            float top = p.card.y + h - 60;
            for (CanvasRect* r : {&badge, &title, &body, &accept, &decline}) {
                r->y = top - r->h;
                // The wider space after the body sets the two buttons apart from the text, and is
                // the 50 in the card's height.
                top -= r->h + (r == &body ? 50 : 30);
            }
            p.badge = badge;
            p.title = title;
            p.body = body;
            p.accept = accept;
            p.decline = decline;
        }
        return p;
    }

private:
    const AdScreen& s_;
    const engine::Layout& l_;
    CanvasRect inside_;
};

// One of the localized texts, named "ad KEY" in the record of drawn texts.
void say(SceneRenderer& r, const AdScreen& s, const CanvasRect& at, const char* key, float size, Colour colour,
         Align align, bool bold, bool fixed = false) {
    TextBox box{ad_text(s.language, key), size, colour, align, bold, false, std::string("ad ") + key};
    // Set for the banner's texts, whose sizes are already converted from dp by the caller.
    box.fixed_size = fixed;
    r.text(at, box);
}

void badge(SceneRenderer& r, const AdScreen& s, const CanvasRect& at, const char* key) {
    // A radius of half the height gives round ends; the cap of 45 keeps a badge of several lines
    // from becoming an oval.
    r.fill(at, amber, std::min(at.h / 2, 45.0f));
    say(r, s, CanvasRect{at.x + 16, at.y, at.w - 32, at.h}, key, 34, ink, Align::Centre, true);
}

// The control is passed in because the cross does different things: in the rewarded video it
// closes while time is left and collects afterwards. The pressed look follows that control.
void close_cross(SceneRenderer& r, const AdScreen& s, const CanvasRect& at, AdControl control) {
    r.fill(at, shade(with_alpha(white, 0.22f), pressed_is(s, control)), at.w / 2);
    // Sized from the button and fixed, so the cross keeps its proportion to the circle.
    TextBox cross{"\u00D7", at.h * 0.7f, white, Align::Centre, true, false, "ad close cross"};
    cross.fixed_size = true;
    r.text(at, cross);
}

void pill_button(SceneRenderer& r, const AdScreen& s, const CanvasRect& at, const char* key, Colour fill, Colour label,
                 bool pressed) {
    // The label's margin of 30 at each side is the 60 that Geometry::pill() takes off when it
    // measures the height.
    r.fill(at, shade(fill, pressed), std::min(at.h / 2, 75.0f));
    say(r, s, CanvasRect{at.x + 30, at.y, at.w - 60, at.h}, key, 50, label, Align::Centre, true);
}

// The banner's picture: its texts are part of it and keep their size in dp.
void draw_banner(SceneRenderer& r, const AdScreen& s, const Geometry& g, const CanvasRect& b) {
    r.fill(b, white);
    // Tells a side strip by its shape, not by the banner's number. It has room for the badge only,
    // so the title and note are left out.
    if (b.w < b.h) {  // a side banner: the badge at its top
        r.fill(CanvasRect{b.x, b.y + b.h - g.dp(2), b.w, g.dp(2)}, teal);
        const CanvasRect at{b.x + g.dp(4), b.y + b.h - g.dp(40), b.w - g.dp(8), g.dp(24)};
        r.fill(at, amber, at.h / 2);
        say(r, s, at, "badge", g.dp(10), ink, Align::Centre, true, true);
        return;
    }
    r.fill(CanvasRect{b.x, b.y + b.h - g.dp(2), b.w, g.dp(2)}, teal);
    // The badge and the title on one row, the note across the whole strip below them.
    const CanvasRect pill = g.side(CanvasRect{b.x + g.dp(10), b.y + g.dp(24), g.dp(140), g.dp(20)});
    r.fill(pill, amber, pill.h / 2);
    say(r, s, CanvasRect{pill.x + g.dp(6), pill.y, pill.w - g.dp(12), pill.h}, "badge", g.dp(11), ink, Align::Centre,
        true, true);
    say(r, s, g.side(CanvasRect{b.x + g.dp(160), b.y + g.dp(22), b.w - g.dp(170), g.dp(24)}), "banner_title", g.dp(14),
        ink, Align::Natural, true, true);
    say(r, s, g.side(CanvasRect{b.x + g.dp(10), b.y + g.dp(3), b.w - g.dp(20), g.dp(18)}), "banner_note", g.dp(11),
        hex("#546E7A"), Align::Natural, false, true);
}

void draw_interstitial(SceneRenderer& r, const AdScreen& s, const Geometry& g, const Pieces& p) {
    r.fill(g.whole(), hex("#0E2A30"));
    badge(r, s, p.badge, "badge");
    close_cross(r, s, p.close, AdControl::CloseInterstitial);
    // The "creative": the letters AD in blocks, in the theme colours.
    if (p.art.w > 0) {
        // The corner radius scales with the picture: 60 at the full 700 units, 30 at 350.
        r.fill(p.art, teal, p.art.w * 60 / 700);
        static const char* blocks[] = {".###..####.", "#...#.#...#", "#...#.#...#", "#####.#...#",
                                       "#...#.#...#", "#...#.#...#", "#...#.####."};
        // The picture is 14 cells wide and the letters are 11 by 7, which leaves one and a half
        // cells at each side. At 700 units a cell is 50, so the letters take 550 by 350.
        const float cell = p.art.w / 14;
        // Both offsets centre the letters. `top` is their upper edge, and the rows are drawn
        // downwards from it.
        const float left = p.art.x + (p.art.w - 11 * cell) / 2, top = p.art.y + (p.art.h + 7 * cell) / 2;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 11; ++col)
                if (blocks[row][col] == '#')
                    r.fill(CanvasRect{left + float(col) * cell, top - float(row + 1) * cell, cell, cell}, pink);
    }
    say(r, s, p.title, "interstitial_title", 64, white, Align::Centre, true);
    say(r, s, p.body, "interstitial_body", 42, hex("#B9D9DC"), Align::Centre, false);
    // This button and the cross share a control, so pressing either one darkens both.
    pill_button(r, s, p.button, "close", teal, pink, pressed_is(s, AdControl::CloseInterstitial));
}

// Shows one of two states, chosen by whether any time remains: a countdown with a warning about
// closing early, or a check mark with the button that collects the reward.
void draw_video(SceneRenderer& r, const AdScreen& s, const Geometry& g, const Pieces& p) {
    const double remaining = s.view.video_remaining;
    r.fill(g.whole(), hex("#050B0D"));
    badge(r, s, p.badge, "badge");
    close_cross(r, s, p.close, remaining > 0 ? AdControl::CloseVideo : AdControl::CollectReward);
    say(r, s, p.title, "video_title", 62, white, Align::Centre, true);

    if (p.dial.w > 0) {
        r.fill(p.dial, remaining > 0 ? teal : pink, p.dial.w / 2);
        // Whole seconds left; the simulator's delays are at most a day, so they fit the dial.
        const std::string middle =
            remaining > 0
                ? std::to_string(std::lround(std::ceil(std::min(remaining, services::adsim::max_delay_seconds))))
                : "\u2713";
        // The digits take 45% of the dial's height, so they shrink with it when the column is
        // short of room.
        TextBox digits{middle, p.dial.h * 0.45f, remaining > 0 ? white : ink, Align::Centre, true,
                       false,  "ad countdown"};
        digits.fixed_size = true;
        r.text(p.dial, digits);
    }

    r.fill(p.track, hex("#23343A"), p.track.h / 2);
    // With 5 s left of 20 this is 0.75. An unset length counts as complete and is not divided by.
    double done = s.video_length > 0 ? std::clamp(1.0 - remaining / s.video_length, 0.0, 1.0) : 1.0;
    // At the very start there is no fill to draw, so the track stays plain.
    if (done > 0) {
        // Fills from where the language's lines start.
        r.fill(engine::filled_part(p.track, float(done), s.layout->input().rtl), pink, p.track.h / 2);
    }

    if (remaining > 0) {
        say(r, s, p.body, "video_body", 46, white, Align::Centre, false);
        say(r, s, p.note, "video_skip", 36, hex("#8FA5AA"), Align::Centre, false);
    } else {
        say(r, s, p.body, "video_done", 64, pink, Align::Centre, true);
        pill_button(r, s, p.button, "collect", teal, pink, pressed_is(s, AdControl::CollectReward));
    }
}

// Comes after whatever it covers, because its translucent black dims what is already drawn. The
// card and its contents then go on top at full strength.
void draw_consent(SceneRenderer& r, const AdScreen& s, const Geometry& g, const Pieces& p) {
    r.fill(g.whole(), with_alpha(hex("#000000"), 0.62f));
    r.fill(p.card, white, 48);
    badge(r, s, p.badge, "consent_badge");
    say(r, s, p.title, "consent_title", 62, ink, Align::Natural, true);
    say(r, s, p.body, "consent_body", 42, hex("#37474F"), Align::Natural, false);
    pill_button(r, s, p.accept, "accept", teal, white, pressed_is(s, AdControl::ConsentAccept));
    pill_button(r, s, p.decline, "decline", hex("#E3EBED"), ink, pressed_is(s, AdControl::ConsentDecline));
}

}  // namespace

// An unknown language falls back to English as a whole, a missing key for that one text: "de" with
// "close" gives "Close". A key that English lacks too makes at() throw. The reference points into
// the static table, so callers may keep it.
const std::string& ad_text(const std::string& language, const std::string& key) {
    auto lang = texts().find(language);
    if (lang == texts().end()) lang = texts().find("en");
    auto it = lang->second.find(key);
    return it != lang->second.end() ? it->second : texts().at("en").at(key);
}

bool ad_covers_scene(const View& view) { return view.full_screen != View::FullScreen::None || view.form; }

// The screen pixels the scene should keep clear, worked out from the view and screen shape alone,
// without a layout. The tests run in the order lay_out() uses, so the band belongs to the strip
// that is drawn.
engine::Insets banner_reserve(const View& v, const engine::ScreenShape& screen) {
    // 50 dp at a density of 2.75 is 137.5, which rounds to 138 px.
    const int band = int(std::lround(banner_dp * screen.density));
    engine::Insets reserve;
    if (v.banner == 1024)
        reserve.left = band;
    else if (v.banner == 2048)
        reserve.right = band;
    else if (v.banner_view) {
        // The distance from the banner's top down to the bottom inset. On a screen of 2000 px with
        // an inset of 100, a banner at 1700 gives 200.
        const int below = screen.height - screen.insets.bottom - std::clamp(v.banner_view_y, 0, screen.height);
        // A banner in the upper half reserves nothing. Near the bottom the distance can be less
        // than a strip, as at 1900 above, where it is 0; lay_out() then moves the strip up into
        // the insets, so a whole band is kept.
        if (v.banner_view_y > screen.height / 2) reserve.bottom = std::max(below, band);
    } else if (v.banner) {
        reserve.bottom = band;
    }
    return reserve;
}

// Paints from back to front: the banner, then the full-screen ad, then the consent form.
// ad_control_at() asks in the opposite order, so the topmost piece gets the tap.
void draw_ads(SceneRenderer& r, const AdScreen& s) {
    const Geometry g(s);
    const Pieces p = g.lay_out();
    if (p.banner) draw_banner(r, s, g, *p.banner);
    switch (s.view.full_screen) {
        case View::FullScreen::Interstitial:
            draw_interstitial(r, s, g, p);
            break;
        case View::FullScreen::RewardedVideo:
            draw_video(r, s, g, p);
            break;
        case View::FullScreen::None:
            break;
    }
    if (s.view.form) draw_consent(r, s, g, p);
}

// Lists what is on screen with its place and its text in the current language, for readers that
// need more than the picture. Within a screen the title comes first, then the texts, then the
// controls.
std::vector<AdPiece> ad_pieces(const AdScreen& s) {
    const Pieces p = Geometry(s).lay_out();
    std::vector<AdPiece> out;
    auto piece = [&](AdPiece::Kind kind, AdControl control, const CanvasRect& r, const char* key) {
        out.push_back({control, r, ad_text(s.language, key), kind});
    };
    using K = AdPiece::Kind;
    if (p.banner) {
        // The strip is one piece without a control, its badge and title joined: "TEST AD,
        // Simulated banner" in English.
        out.push_back({AdControl::None, *p.banner,
                       ad_text(s.language, "badge") + ", " + ad_text(s.language, "banner_title"), K::Banner});
    }
    switch (s.view.full_screen) {
        case View::FullScreen::Interstitial:
            piece(K::Title, AdControl::None, p.title, "interstitial_title");
            piece(K::Text, AdControl::None, p.body, "interstitial_body");
            piece(K::Control, AdControl::CloseInterstitial, p.close, "close");
            // The cross and the button are separate pieces with the same control and text, since
            // each has a place of its own.
            piece(K::Control, AdControl::CloseInterstitial, p.button, "close");
            break;
        case View::FullScreen::RewardedVideo:
            piece(K::Title, AdControl::None, p.title, "video_title");
            if (s.view.video_remaining > 0) {
                piece(K::Text, AdControl::None, p.body, "video_body");
                piece(K::Text, AdControl::None, p.note, "video_skip");
                piece(K::Control, AdControl::CloseVideo, p.close, "close");
            } else {
                piece(K::Text, AdControl::None, p.body, "video_done");
                // Once the video is over the cross collects the reward, as in ad_control_at(),
                // though its text is still "close".
                piece(K::Control, AdControl::CollectReward, p.close, "close");
                piece(K::Control, AdControl::CollectReward, p.button, "collect");
            }
            break;
        case View::FullScreen::None:
            break;
    }
    if (s.view.form) {
        piece(K::Title, AdControl::None, p.title, "consent_title");
        piece(K::Text, AdControl::None, p.body, "consent_body");
        piece(K::Control, AdControl::ConsentAccept, p.accept, "accept");
        piece(K::Control, AdControl::ConsentDecline, p.decline, "decline");
    }
    return out;
}

// Passes a control on to the simulator. None and Blocked are ordinary results of ad_control_at(),
// so they are accepted and do nothing.
void act_on(services::adsim::Simulator& sim, AdControl control) {
    switch (control) {
        case AdControl::CloseInterstitial:
            sim.close_interstitial();
            break;
        case AdControl::CloseVideo:
            sim.skip_rewarded_video();
            break;
        case AdControl::CollectReward:
            sim.finish_rewarded_video();
            break;
        case AdControl::ConsentAccept:
            sim.close_consent_form(platform::ConsentStatus::Personalized);
            break;
        case AdControl::ConsentDecline:
            sim.close_consent_form(platform::ConsentStatus::NonPersonalized);
            break;
        case AdControl::None:
        case AdControl::Blocked:
            break;
    }
}

// Mirroring for right-to-left languages is already in the rects, so the point is compared as it
// is.
AdControl ad_control_at(const AdScreen& s, platform::Vec2 point) {
    const Pieces p = Geometry(s).lay_out();
    if (s.view.form) {
        if (p.accept.contains(point)) return AdControl::ConsentAccept;
        if (p.decline.contains(point)) return AdControl::ConsentDecline;
        // While the form is up, a tap beside its buttons is swallowed and does not reach an ad or
        // the scene beneath.
        return AdControl::Blocked;
    }
    switch (s.view.full_screen) {
        case View::FullScreen::Interstitial:
            if (p.close.contains(point) || p.button.contains(point)) return AdControl::CloseInterstitial;
            return AdControl::Blocked;
        case View::FullScreen::RewardedVideo:
            // With no time left both the button and the cross collect the reward, so closing a
            // finished video does not lose it.
            if (s.view.video_remaining <= 0 && (p.button.contains(point) || p.close.contains(point)))
                return AdControl::CollectReward;
            // Reached for the cross only while time is left, because the test above has already
            // taken it otherwise.
            if (p.close.contains(point)) return AdControl::CloseVideo;
            return AdControl::Blocked;
        case View::FullScreen::None:
            break;
    }
    // The banner has no control but still stops the tap, so the scene behind it does not react.
    // Elsewhere None lets the tap through.
    if (p.banner && p.banner->contains(point)) return AdControl::Blocked;
    return AdControl::None;
}

}  // namespace hosts::render

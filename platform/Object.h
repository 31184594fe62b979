#pragma once

// The UI object model as the app's scripts see it. Objects form a tree per scene; components
// hang off objects. Setters that change what is visible tell the engine, so a host redraws only
// when something changed. Implemented by engine/.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform {

class Object;
class Script;

// How an object follows a right-to-left layout (the app language is written right to left):
// Place mirrors its rectangle inside its parent's and draws its picture as it is (content
// pictures); Flip mirrors the picture too (arrows and other art that points); None keeps the
// object and everything under it where a left-to-right layout puts them. What scripts read
// (positions, fill amounts) is the same either way: only the drawing mirrors.
enum class Mirror { Place, Flip, None };

// Sides of a rectangle in reference units: a margin inside a parent's span, a stack's padding.
struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// How a stack lays out its shown children: one after another down a column or along a row, with
// `spacing` between them and `padding` inside its edges. Room left over goes to the children by
// their `flex`, else it is left at the end `align` names. In a column, children that take a `cell`
// (a share of its width) sit side by side on one line while their cells fit in it, each as tall as
// the tallest, and a child that `overlays` sits on the line before it, over it. A stack `safe`
// keeps its children inside what of it the safe area covers. A scrolling column whose children
// need more than its height shows them scrolled.
enum class StackAxis { None, Column, Row };
enum class StackAlign { Start, Centre, End };
struct Stack {
    StackAxis axis = StackAxis::None;
    float spacing = 0;
    Margins padding;
    StackAlign align = StackAlign::Start;
    bool scroll = false;
    bool safe = false;
};

// What an object's anchors refer to: its parent's rectangle, the screen's safe area (the screen
// less the system bars, the camera cut-out and the banner's band), or the whole screen. Objects
// placed on the screen or its safe area are not cut by a scrolling parent.
enum class Area { Parent, Safe, Screen };

// Position and size in reference units (y up) of a portrait canvas 1080 units wide and as tall as
// the screen's shape makes it. On each axis the anchors are fractions of the parent's rectangle:
// where anchor_min and anchor_max meet, the object is `size` long and its `pivot` sits on that
// point; where they differ, it stretches between them less its `margin`. A stacked object takes
// the stack's place on the stack's axis and its anchors across it. Either way an object grows to
// what its texts need, and `local_position` moves the result.
struct RectTransform {
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
    Margins margin;
    Vec3 local_position{};
    Mirror mirror = Mirror::Place;
    Area area = Area::Parent;
    float flex = 0;           // share of its stack's spare room
    float cell = 0;           // in a column: the share of its width it takes on a line with others
    float cell_max = 0;       // a cell at most this wide (0: any): a wide column puts more on a line
    float aspect = 0;         // width over height it keeps: its height follows its width (0: none)
    bool overlays = false;    // in a column: on the line of the child before it, drawn over it
    int order = 0;            // a stack places its children by order, then as they are listed
    bool floating = false;    // in a stack, placed by its anchors in the stack's padded rectangle
                              // (and scrolled with a column's content) rather than stacked
    bool keep_clear = false;  // moved off the shown controls and headings (a toast)
    Stack stack;              // how it lays out its children
};

// How an object reads to a screen reader. By default a button is a button named by the texts
// under it, a label is a text, and pictures and containers are left out (their children are
// read in their place); scene data names what has no text of its own (image-only controls,
// content pictures) and marks screens (panes), headings, links, lists, grids, radio groups,
// dialogs, progress bars, scroll bars and notifications.
enum class AccessRole {
    Default,
    None,
    Pane,
    Dialog,
    Heading,
    Text,
    Button,
    Link,
    Image,
    ProgressBar,
    List,
    Grid,
    RadioGroup,
    ScrollBar,
    Notification
};
// Off: changes are read when the reader comes to them; Polite: spoken when it appears or its
// name changes, after what is being said; Assertive: at once.
enum class AccessLive { Off, Polite, Assertive };
// A scroll bar's value: where the child `track` of the object that takes the drags sits, from
// `from` (the start) to `to` (the end) on the vertical axis.
struct AccessScroll {
    std::string track;
    float from = 0, to = 0;
};
// How a progress bar's value reads: `text` (by language) with "{}" replaced by the text of the
// label `from` (the seconds a countdown shows); a live one is spoken whenever that number is a
// multiple of `every`.
struct AccessValue {
    std::map<std::string, std::string> text;
    const Object* from = nullptr;
    double every = 0;
};
struct Access {
    AccessRole role = AccessRole::Default;
    std::map<std::string, std::string> names;  // by app language code; none: the texts under it
    std::map<std::string, std::string> done;   // a progress bar's value text once it is full
    std::string selected_when;                 // a child whose being shown makes this one selected
    std::vector<std::string> described_by;     // paths below it whose texts describe this dialog
    std::string language;                      // the language its texts are written in whatever the app's ("en")
    AccessLive live = AccessLive::Off;
    bool back = false;                   // the screen's way back (its back arrow)
    bool busy = false;                   // a screen that works on its own (the app starting)
    const Object* busy_while = nullptr;  // busy while that progress bar runs (a download)
    AccessScroll scroll;                 // a scroll bar's track
    AccessValue value;                   // a progress bar's value text
};

class Component {
public:
    explicit Component(Object& owner) : owner_(&owner) {}
    virtual ~Component() = default;
    Object& object() const { return *owner_; }

protected:
    void changed() const;

private:
    Object* owner_;
};

// Nine-slice borders of a sprite in source pixels. When the image is stretched the four corners
// keep their size, the edges stretch along one axis and the middle along both. All zero draws the
// whole sprite stretched.
struct Slice {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

class Image : public Component {
public:
    using Component::Component;
    const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string sprite);
    Colour colour() const { return colour_; }
    void set_colour(Colour c);
    float fill_amount() const { return fill_; }
    void set_fill_amount(float f);  // clamped to 0..1
    bool fill_horizontal() const { return fill_horizontal_; }
    void set_fill_horizontal(bool on);
    const Slice& slice() const { return slice_; }
    void set_slice(Slice s);
    // Drawn at its own proportions, covering its rectangle and cut where it overhangs (a
    // background on a screen of any shape), instead of stretched.
    bool cover() const { return cover_; }
    void set_cover(bool on);

private:
    std::string sprite_;
    Colour colour_;
    float fill_ = 1.0f;
    bool fill_horizontal_ = false;
    bool cover_ = false;
    Slice slice_;
};

class RawImage : public Component {
public:
    using Component::Component;
    const std::string& texture() const { return texture_; }
    void set_texture(std::string texture);
    Colour colour() const { return colour_; }
    void set_colour(Colour c);

private:
    std::string texture_;
    Colour colour_;
};

// Natural: by the text's direction; Start and End: the side a line of the layout's direction
// starts or ends on (left and right in a left-to-right layout, right and left in a right-to-left one).
enum class TextAlign { Left, Centre, Right, Natural, Start, End };
// Where the lines sit in the label's rectangle, top to bottom.
enum class TextVAlign { Top, Centre, Bottom };

class Label : public Component {
public:
    using Component::Component;
    const std::string& text() const { return text_; }
    void set_text(std::string text);
    // A text per app language code ("en", "ru", "es", "pt", "ar"), chosen each time shown.
    const std::map<std::string, std::string>& localized() const { return localized_; }
    void set_localized(std::map<std::string, std::string> texts);
    Colour colour() const { return colour_; }
    void set_colour(Colour c);
    float font_size() const { return font_size_; }
    void set_font_size(float size);
    TextAlign align() const { return align_; }
    void set_align(TextAlign a);
    TextVAlign valign() const { return valign_; }
    void set_valign(TextVAlign a);
    bool bold() const { return bold_; }
    void set_bold(bool b);

private:
    std::string text_;
    std::map<std::string, std::string> localized_;
    Colour colour_{0, 0, 0, 1};
    float font_size_ = 40;
    TextAlign align_ = TextAlign::Natural;
    TextVAlign valign_ = TextVAlign::Centre;
    bool bold_ = false;
};

// One binding of a button: a script operation with an optional argument.
struct Binding {
    Object* target = nullptr;
    std::string script;
    std::string operation;
    enum class Arg { None, Int, Object } arg_kind = Arg::None;
    int int_arg = 0;
    Object* object_arg = nullptr;
};

class Button : public Component {
public:
    using Component::Component;
    const std::vector<Binding>& bindings() const { return bindings_; }
    void add_binding(Binding b) { bindings_.push_back(std::move(b)); }
    // Runs the bindings in order, as a tap does.
    void press();

private:
    std::vector<Binding> bindings_;
};

class Renderer : public Component {
public:
    using Component::Component;
    Colour material_colour() const { return colour_; }
    void set_material_colour(Colour c);

private:
    Colour colour_;
};

class Object {
public:
    explicit Object(std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    Object& add_child(std::unique_ptr<Object> child);
    // The child with that name, or null.
    Object* find_child(const std::string& name) const;
    // "/Root/Child" style path from the scene root.
    std::string path() const;

    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    // Shows or hides the object; scripts below it get on_enable/on_disable and routines
    // started on hidden objects end.
    void set_active(bool active);

    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }
    Access& access() { return access_; }
    const Access& access() const { return access_; }
    Vec3 local_position() const { return rect_.local_position; }
    void set_local_position(Vec3 p);

    Image* image() const { return image_.get(); }
    RawImage* raw_image() const { return raw_image_.get(); }
    Label* label() const { return label_.get(); }
    Button* button() const { return button_.get(); }
    Renderer* renderer() const { return renderer_.get(); }
    Image& add_image();
    RawImage& add_raw_image();
    Label& add_label();
    Button& add_button();
    Renderer& add_renderer();

    const std::vector<std::unique_ptr<Script>>& scripts() const { return scripts_; }
    Script& add_script(std::unique_ptr<Script> script);
    template <class T>
    T* script() const {
        for (auto& s : scripts_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

private:
    friend class EngineAccess;
    std::string name_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    bool active_ = true;
    RectTransform rect_;
    Access access_;
    std::unique_ptr<Image> image_;
    std::unique_ptr<RawImage> raw_image_;
    std::unique_ptr<Label> label_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<std::unique_ptr<Script>> scripts_;
};

}  // namespace platform

#pragma once
// A single-line editable field. It draws its text (or the placeholder, greyed) and
// reports editing; the keystrokes come from the backend's keyboard, which calls
// edit()/submit() while the field is being edited. A tap on it starts editing.
#include <functional>
#include <string>

#include "platform/display/color.h"
#include "platform/display/group.h"
#include "platform/platform.h"

namespace plat {

class Rect;
class Text;
class TextField;

// phase: "began", "editing" (text changed), "submitted" (the return key), "ended".
struct TextFieldEvent {
    std::string phase;
    std::string text;
    TextField* target = nullptr;
};

struct TextFieldOptions {
    double x = 0, y = 0;  // centre
    double width = 200, height = 30;
    std::string text, placeholder;
    std::string font;
    double fontSize = 14;
    Color textColor{0, 0, 0, 1};
    Color placeholderColor{0.6, 0.6, 0.6, 1};
    Color backgroundColor{1, 1, 1, 1};
    std::string returnKey = "done";  // the label the keyboard shows on its return key
    std::function<void(const TextFieldEvent&)> onUserInput;
};

class TextField : public Group {
public:
    TextField(Display& display, Platform& platform, TextFieldOptions options);

    const std::string& text() const { return text_; }
    // Sets the text without an "editing" event, like a program would.
    void setText(const std::string& text);
    const std::string& returnKey() const { return returnKey_; }
    bool isEditing() const { return editing_; }

    void beginEditing();
    void edit(const std::string& newText);
    void submit();
    void endEditing();

    std::function<void(const TextFieldEvent&)> onUserInput;

private:
    void show();
    void emit(const char* phase);

    Rect* background_ = nullptr;
    Text* shown_ = nullptr;
    std::string text_, placeholder_, returnKey_;
    Color textColor_, placeholderColor_;
    bool editing_ = false;
};

}  // namespace plat

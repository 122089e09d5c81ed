#pragma once
// A label's text: reads as the std::string it holds, and every write that changes it counts a
// new version, so the layout pass learns that a text may have changed from one number instead
// of comparing every text of the screen each frame. A write of the text it already holds is
// not a change.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace engine::ui {

// Told of a change by the field it owns (RichText).
class TextFieldOwner {
public:
    virtual void TextChanged() = 0;

protected:
    ~TextFieldOwner() = default;
};

class TextField {
public:
    TextField() = default;
    explicit TextField(TextFieldOwner* owner) : owner_(owner) {}
    // A copy is a plain value: it tells no owner of its changes.
    TextField(const TextField& other) : text_(other.text_), version_(other.version_) {}
    TextField& operator=(const TextField& other) { return assign(other.text_); }

    TextField& operator=(const std::string& text) {
        if (text_ != text) Changed().assign(text);
        return *this;
    }
    TextField& operator=(std::string&& text) {
        if (text_ != text) Changed() = std::move(text);
        return *this;
    }
    TextField& operator=(const char* text) { return assign(text); }
    TextField& operator=(std::string_view text) { return assign(text); }
    TextField& assign(std::string_view text) {
        if (text_ != text) Changed().assign(text);
        return *this;
    }
    void clear() {
        if (!text_.empty()) Changed().clear();
    }
    // Room kept for the longest text it will show, so later writes do not allocate.
    void reserve(std::size_t capacity) { text_.reserve(capacity); }

    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }  // NOLINT: reads as its text
    const char* c_str() const { return text_.c_str(); }
    std::size_t size() const { return text_.size(); }
    std::size_t capacity() const { return text_.capacity(); }
    bool empty() const { return text_.empty(); }
    std::size_t find(std::string_view what, std::size_t from = 0) const { return text_.find(what, from); }
    // Counts the changes, never the same for two different texts in a row.
    std::uint64_t Version() const { return version_; }

    friend bool operator==(const TextField& a, const TextField& b) { return a.text_ == b.text_; }
    friend bool operator==(const TextField& a, const std::string& b) { return a.text_ == b; }
    friend bool operator==(const TextField& a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const TextField& a, const char* b) { return a.text_ == b; }
    friend std::string operator+(const TextField& a, std::string_view b) { return std::string(a.text_).append(b); }
    friend std::string operator+(std::string_view a, const TextField& b) { return std::string(a).append(b.text_); }
    friend std::ostream& operator<<(std::ostream& out, const TextField& t) { return out << t.text_; }

private:
    std::string& Changed() {
        ++version_;
        if (owner_) owner_->TextChanged();
        return text_;
    }

    std::string text_;
    std::uint64_t version_ = 0;
    TextFieldOwner* owner_ = nullptr;
};

// A style setting of a label (size, weight, wrapping): reads as its value; a write that changes
// it is counted process-wide, so the layout pass looks at every label again only after one.
template <class T>
class StyleField {
public:
    StyleField(T value) : value_(value) {}  // NOLINT: initialised like the value
    StyleField& operator=(T value) {
        if (value_ != value) {
            value_ = value;
            ++writes_;
        }
        return *this;
    }
    StyleField& operator*=(T factor) { return *this = value_ * factor; }
    operator T() const { return value_; }  // NOLINT: reads as its value
    T get() const { return value_; }
    static std::uint64_t Writes() { return writes_; }

private:
    T value_;
    static inline std::uint64_t writes_ = 0;
};

// Writes of any label's style settings, all kinds together.
inline std::uint64_t StyleWrites() { return StyleField<float>::Writes() + StyleField<bool>::Writes(); }

}  // namespace engine::ui

// A strict little JSON reader for checking that the game's dump lines are valid.
#pragma once

#include <cctype>
#include <string>

// Walks once through a string by recursive descent: Valid starts the reader, Value chooses a
// method by the next character, and Object and Array call Value again for what they hold. They
// share the index at_, which only moves forward; a method that returns true leaves it just past
// what it read, and a false ends the whole check. No values are kept, only the verdict.
class JsonCheck {
public:
    static bool Valid(const std::string& text)
    {
        JsonCheck c{text};
        c.Space();
        if (!c.Value()) return false;
        c.Space();
        // Text left over fails: in "{} x" the reader stops at index 3 of 4.
        return c.at_ == text.size();
    }

private:
    explicit JsonCheck(const std::string& t) : s_(t) {}
    bool Value()
    {
        if (at_ >= s_.size()) return false;
        char c = s_[at_];
        if (c == '{') return Object();
        if (c == '[') return Array();
        if (c == '"') return String();
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return Number();
        for (const char* word : {"true", "false", "null"})
            if (s_.compare(at_, std::char_traits<char>::length(word), word) == 0) {
                at_ += std::char_traits<char>::length(word);
                return true;
            }
        return false;
    }
    bool Object()
    {
        ++at_;
        Space();
        if (Peek('}')) return ++at_, true;
        while (true) {
            Space();
            if (!String()) return false;
            Space();
            if (!Peek(':')) return false;
            ++at_;
            Space();
            if (!Value()) return false;
            Space();
            if (Peek('}')) return ++at_, true;
            if (!Peek(',')) return false;
            ++at_;
        }
    }
    bool Array()
    {
        ++at_;
        Space();
        // Only an empty array may close here. After a comma a value must follow, so in [1,] Value
        // meets the bracket and fails.
        if (Peek(']')) return ++at_, true;
        while (true) {
            Space();
            if (!Value()) return false;
            Space();
            if (Peek(']')) return ++at_, true;
            if (!Peek(',')) return false;
            ++at_;
        }
    }
    bool String()
    {
        if (!Peek('"')) return false;
        ++at_;
        while (at_ < s_.size()) {
            // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and fail the control
            // character test.
            unsigned char c = static_cast<unsigned char>(s_[at_++]);
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c == '\\') {
                if (at_ >= s_.size()) return false;
                // Takes the escaped character together with its backslash, so \" does not end the
                // string.
                char e = s_[at_++];
                if (e == 'u') {
                    for (int i = 0; i < 4; ++i)
                        if (at_ >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[at_++]))) return false;
                } else if (std::string("\"\\/bfnrt").find(e) == std::string::npos) {
                    return false;
                }
            }
        }
        return false;
    }
    bool Number()
    {
        std::size_t start = at_;
        if (Peek('-')) ++at_;
        while (at_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[at_])) || s_[at_] == '.' ||
                                   s_[at_] == 'e' || s_[at_] == 'E' || s_[at_] == '+' || s_[at_] == '-'))
            ++at_;
        return at_ > start;
    }
    bool Peek(char c) const { return at_ < s_.size() && s_[at_] == c; }
    void Space()
    {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    // A reference, not a copy: the text must outlive the reader, as it does within Valid.
    const std::string& s_;
    std::size_t at_ = 0;
};

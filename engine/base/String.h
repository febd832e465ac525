#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

// A text as an engine object, for payloads such as notification objects.
class String : public Ref {
public:
    static String* create(std::string text);
    const std::string& getString() const { return text_; }
    // The leading decimal integer of the text, 0 when there is none.
    int intValue() const;

private:
    explicit String(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace engine

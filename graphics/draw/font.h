// Font: the description of a text font (cell height, style bits, escapement, face name) that
// creates and owns its platform font on demand.
#pragma once

#include "platform/text/text_service.h"

#include <memory>
#include <string>

namespace zolt::dxt {

class Font {
public:
    // Style bits.
    static constexpr int LIGHT = 2;
    static constexpr int BOLD = 4;
    static constexpr int ITALIC = 8;
    static constexpr int UNDERLINE = 16;
    static constexpr int STRIKE_OUT = 32;
    // A face name holds at most this many characters; longer names are cut.
    static constexpr int faceLimit = 63;

    // Size 23, style 0, face "ＭＳ ゴシック".
    Font();
    Font(int size, const char16_t* face);
    // Size 20 and an empty face name.
    static Font emptyFont();

    // A copy or an assignment takes size, style and face; the platform font is never shared, and the
    // target's own is deleted.
    Font(const Font& other);
    Font& operator=(const Font& other);
    ~Font();

    int getSize() const { return size_; }
    void setSize(int size) { size_ = size; }
    int getStyle() const { return style_; }
    void setStyle(int style) { style_ = style; }
    int getEscapement() const { return escapement_; }
    void setEscapement(int tenthsOfDegree) { escapement_ = tenthsOfDegree; }
    const std::u16string& getFace() const { return face_; }
    void setFace(const char16_t* face);

    // 300 for light, else 700 for bold, else 400.
    int getWeight() const;
    // What createHandle asks the platform for.
    platform::text::FontRequest toRequest() const;
    // Makes a new platform font (deleting the previous one) and keeps it; null when none can be made,
    // which an error box naming the face reports, once for each face in the run of the program.
    platform::text::Font* createHandle();
    platform::text::Font* getHandle() const { return handle_.get(); }

private:
    int size_;
    int style_ = 0;
    int escapement_ = 0;
    std::unique_ptr<platform::text::Font> handle_;
    std::u16string face_;
};

} // namespace zolt::dxt

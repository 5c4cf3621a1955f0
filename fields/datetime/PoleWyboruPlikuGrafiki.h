// PoleWyboruPlikuGrafiki: a picture file path with a button beside it that
// opens the file dialog filtered to pictures; BMP, JPG and GIF files dropped
// from the shell set it too. Each choice shows at once in the picture view the
// owner assigns to `preView`.
#pragma once

#include "fields/PoleTekstowe.h"

namespace kad {

class PoleWyboruPlikuGrafiki : public PoleTekstowe {
    KAD_CLASS(PoleWyboruPlikuGrafiki)
public:
    PoleWyboruPlikuGrafiki() = default;

    static constexpr int kDlugosc = 256;

    // (parent, position, size)
    Value init(Args& a);
    Value Przegladaj();
    // A name in the Windows code page becomes the value and the shown picture.
    void wybrano(const std::string& ansiName);

    Value Przycisk;
    Value preView;
};

}  // namespace kad

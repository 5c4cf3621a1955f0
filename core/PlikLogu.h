// PlikLogu, a Plik that always appends and stamps every line with the date, the
// time of day and its hundredths, all taken from one clock reading.
#pragma once

#include <string>

#include "core/Plik.h"

namespace kad {

struct ClockReading;

class PlikLogu : public Plik {
    KAD_CLASS(PlikLogu)
public:
    PlikLogu() = default;

    void init(const std::string& fileName);
    void zapisz(const std::string& text);

    // "date hh:mm:ss:cc - " for one moment, in the current date format.
    static std::string stamp(const ClockReading& when);
};

}  // namespace kad

#pragma once

#include <array>
#include <cstdint>

#include "container/records/lens_packet.h"
#include "container/records/shading_registers.h"
#include "container/records/white_balance_packets.h"

// The calibration that a single-frame raw file carries for developing it.

namespace pav {

class FieldReader;

struct _PavMt1IndividualWBGain {
    /// This camera's red and blue gain under warm light, then under daylight; 128 is 1.0.
    std::array<uint16_t, 4> gains;
};

struct _PavMt1IndividualColorMatrix {
    std::array<uint16_t, 9> entries;  ///< row by row; an entry is (value - 32768) / 2048
};

/// The white-balance gains of the shot; 128 is 1.0.
struct _PavMt1WBGainShooting {
    uint16_t gainR;
    uint16_t gainB;
};

void ReadFields(FieldReader& in, _PavMt1IndividualWBGain& record);
void ReadFields(FieldReader& in, _PavMt1IndividualColorMatrix& record);
void ReadFields(FieldReader& in, _PavMt1WBGainShooting& record);
void ReadFields(FieldReader& in, _PavMt1WhiteBlancePacket& packet);
void ReadFields(FieldReader& in, _PavMt1WhiteBalancePacket2& packet);
void ReadFields(FieldReader& in, _PavMt1LensPacket& packet);
void ReadFields(FieldReader& in, _PavMt1RshdReg& registers);

}  // namespace pav

// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of the project record, named as their windows name them.
//
// Every input of a project is the text of an editor field; check boxes and
// option buttons are fields too, holding "1" when ticked or selected and "0"
// when not. A field is addressed as field::WINDOW::NAME with an index from 1
// (fields that are not control arrays have the single index 1).
#pragma once

#include <cstdint>

namespace cragwend {

struct FieldId {
  std::uint16_t id;
  friend constexpr bool operator==(FieldId a, FieldId b) { return a.id == b.id; }
};

// The windows whose fields make up the record, in the order in which a new
// project destroys and re-creates them.
enum class Window : std::uint8_t {
  Form1, frmadvanced, frmanalysispoints, frmcoefficients, frmcoefficients2,
  frmcoordinates, frmgrid, frmhisto1, frmmaxradius, frmminandmax, frmminradius,
  frmmissingdata, frmnets, frmouputtoolbar, frmoutput, frmrockposition,
  frmrockshape, frmstartposition, frmrocktypes
};
inline constexpr int kWindowCount = 19;

enum class FieldKind : std::uint8_t { Text, Check, Option };

namespace field {

namespace frmcoordinates {
inline constexpr FieldId Text1{0}, Text2{1};
}
namespace frmcoefficients {
inline constexpr FieldId Text1{2}, Text2{3}, Text4{4}, Text5{5};
// The material of region i, as both coefficient editors show it: a name of
// the project, not kept in the project file (the companion file keeps it).
inline constexpr FieldId txtmaterial{52};
}
namespace frmcoefficients2 {
inline constexpr FieldId Text1{6}, Text4{7}, Text3{8}, text6{9}, Text2{10};
}
namespace frmrocktypes {
inline constexpr FieldId Text5{11}, Text1{12}, text{13};
// Optionbox1 .. Optionbox14 are Optionbox(n) here: one option field, index n.
inline constexpr FieldId Optionbox{14};
}
namespace frmstartposition {
inline constexpr FieldId Text5{15}, Text6{16}, Text7{17}, Text8{18}, Text10{19}, Text1{20};
}
namespace frmanalysispoints {
inline constexpr FieldId Text1{21};
}
namespace frmnets {
inline constexpr FieldId xnetbottom{22}, ynetbottom{23}, xnettopco{24}, ynettopco{25},
    capacity{26}, Option025{27}, option075{28}, option150{29}, Option1{30}, netcheck{31};
}
namespace frmadvanced {
inline constexpr FieldId Text9{32}, Text12{33}, Text11{34}, Text23{35}, Text1{36}, Text2{37},
    Text3{38}, Text4{39}, Text5{40}, Text6{41}, Text7{42}, Text8{43}, Text10{44};
// "Random seed": a program setting of the open project, not kept in the
// project file (empty: the generator's own sequence).
inline constexpr FieldId txtseed{50};
// "Check the time step after the run": kept with the project beside the
// seed (its companion file), not in the project file.
inline constexpr FieldId chktimestep{51};
}
namespace Form1 {
inline constexpr FieldId Text24{45}, Check1{46}, Text1{47};
}
namespace frmgrid {
inline constexpr FieldId txtxspace{48}, txtyspace{49};
}

}  // namespace field

inline constexpr int kFieldCount = 53;

struct FieldInfo {
  Window window;
  const char* windowName;
  const char* name;   // as the window names it; option boxes as "Optionbox"
  int count;          // indices 1..count
  FieldKind kind;
};

const FieldInfo& fieldInfo(FieldId f);
const char* windowName(Window w);

}  // namespace cragwend

// SPDX-License-Identifier: GPL-3.0-or-later
// The record layout of a project file ("*.rox"), written down once.
//
// A project file has no header, no version and no record names: its records
// come in one fixed order, and the writer and the reader both walk it here.
// The walk hands every item to an Io object together with the place it is
// taken from or put into (a field of the record, or a run-state variable
// reached through Targets), and marks the end of every record:
//
//   io.integer(v, rule)          16-bit integer with the range it must keep
//   io.single(v, name, index)    single-precision number of the run state
//   io.number(record, f, i)      field value of an editor text
//   io.check(record, f, i)       check box as 0 or 1
//   io.option(record, group, row, k)  option k of a row's option group as a flag
//   io.endRecord()
//
// Targets has the members record (ProjectRecord), datastatus (Datastatus),
// slope (SlopeState) and rock (RockBody), const for the writer. The rock
// section depends on rocktype, datastatus(3) and nrockpoints, which come
// earlier in the file, so the walk reads them back from the targets once
// they have been handled.
#pragma once

#include "model/fields.h"
#include "model/project_record.h"
#include "model/run_state.h"

namespace cragwend {

// What an integer item must be: its name for messages and its range.
struct IntegerRule {
  const char* name;
  int index;  // 0 when the variable is not an array
  int lo, hi;
  bool completeness = false;  // a completeness flag: one of 0, 2 and 10
};

// The four capacity presets of a net row, in file order.
inline constexpr FieldId kNetPresetFields[4] = {field::frmnets::Option025, field::frmnets::option075,
                                               field::frmnets::option150, field::frmnets::Option1};

// Rock type of the user-drawn polygon.
inline constexpr int kUserDefinedRock = 14;

template <class Io, class Targets>
void walkProjectLayout(Io& io, Targets& t) {
  namespace fc = field::frmcoordinates;
  namespace fr = field::frmcoefficients;
  namespace fr2 = field::frmcoefficients2;
  namespace ft = field::frmrocktypes;
  namespace fa = field::frmanalysispoints;
  namespace fn = field::frmnets;
  namespace fs = field::frmstartposition;
  namespace fv = field::frmadvanced;
  auto& rec = t.record;

  for (int i = 1; i <= 7; ++i) {
    io.integer(t.datastatus(i), IntegerRule{"datastatus", i, 0, 10, true});
    io.endRecord();
  }
  io.integer(t.slope.nslopepoints, IntegerRule{"nslopepoints", 0, 0, 50});
  io.integer(t.slope.nsegments, IntegerRule{"nsegments", 0, 0, 49});
  io.endRecord();
  for (int i = 1; i <= 50; ++i) {
    io.number(rec, fc::Text1, i);
    io.number(rec, fc::Text2, i);
    io.endRecord();
  }
  // The extents follow the slope rows, so that on reading they replace the
  // ones the slope preview computes while the rows change.
  io.single(t.slope.xslopemax, "xslopemax", 0);
  io.single(t.slope.xslopemin, "xslopemin", 0);
  io.single(t.slope.yslopemax, "yslopemax", 0);
  io.single(t.slope.yslopemin, "yslopemin", 0);
  io.endRecord();
  for (int i = 1; i <= 50; ++i) {
    io.number(rec, fr::Text1, i);
    io.number(rec, fr::Text4, i);
    io.number(rec, fr::Text2, i);
    io.number(rec, fr::Text5, i);
    io.endRecord();
    io.number(rec, fr2::Text1, i);
    io.number(rec, fr2::Text4, i);
    io.number(rec, fr2::Text3, i);
    io.number(rec, fr2::text6, i);
    io.number(rec, fr2::Text2, i);
    io.endRecord();
  }
  io.integer(t.rock.rocktype, IntegerRule{"rocktype", 0, 0, 14});
  io.integer(t.rock.rocktypechosen, IntegerRule{"rocktypechosen", 0, 0, 1});
  io.endRecord();
  for (int i = 1; i <= 4; ++i) {
    io.number(rec, ft::text, i);
    io.endRecord();
  }
  io.number(rec, ft::Text1, 1);
  io.endRecord();
  io.number(rec, ft::Text5, 1);
  io.endRecord();
  io.integer(t.rock.nrockpoints, IntegerRule{"nrockpoints", 0, 0, kPolygonCapacity});
  io.endRecord();

  // The rock section: the computed body when the shape is confirmed; for a
  // user-drawn rock the loop state first and, unconfirmed, the drawn vertices.
  const int rocktype = t.rock.rocktype;
  const int n = t.rock.nrockpoints;
  const bool confirmed = t.datastatus(3) == kConfirmed;
  if (rocktype == kUserDefinedRock) {
    io.integer(rec.rockloopclosed, IntegerRule{"rockloopclosed", 0, 0, 1});
    io.endRecord();
  }
  if (confirmed) {
    for (int j = 1; j <= n; ++j) {
      const auto jj = static_cast<size_t>(j);
      io.single(rec.xrockdraw[jj], "xrockdraw", j);
      io.single(rec.yrockdraw[jj], "yrockdraw", j);
      io.single(t.rock.xrock(j), "xrock", j);
      io.single(t.rock.yrock(j), "yrock", j);
      io.single(t.rock.xrockrot(j), "xrockrot", j);
      io.single(t.rock.yrockrot(j), "yrockrot", j);
      io.endRecord();
      io.single(t.rock.vertexradius(j), "vertexradius", j);
      io.single(t.rock.vertexangle0(j), "vertexangle0", j);
      io.single(t.rock.vertexangle(j), "vertexangle", j);
      io.endRecord();
      io.single(t.rock.rockinertia, "rockinertia", 0);
      io.single(t.rock.rockmass, "rockmass", 0);
      io.endRecord();
    }
  } else if (rocktype == kUserDefinedRock) {
    for (int j = 1; j <= n; ++j) {
      io.single(rec.xrockdraw[static_cast<size_t>(j)], "xrockdraw", j);
      io.single(rec.yrockdraw[static_cast<size_t>(j)], "yrockdraw", j);
      io.endRecord();
    }
  }

  io.integer(rec.nanalysis, IntegerRule{"nanalysis", 0, 0, 5});
  io.endRecord();
  for (int i = 1; i <= 5; ++i) {
    io.number(rec, fa::Text1, i);
    io.endRecord();
  }
  for (int i = 1; i <= 10; ++i) {
    io.number(rec, fn::xnetbottom, i);
    io.number(rec, fn::ynetbottom, i);
    io.number(rec, fn::xnettopco, i);
    io.number(rec, fn::ynettopco, i);
    io.endRecord();
  }
  // Presets come before the capacities: on reading, a preset fills its
  // capacity and the capacity record then restores the text that was saved.
  for (int i = 1; i <= 10; ++i) {
    for (int k = 1; k <= 4; ++k) io.option(rec, kNetPresetFields, i, k);
    io.endRecord();
  }
  for (int i = 1; i <= 10; ++i) {
    io.number(rec, fn::capacity, i);
    io.check(rec, fn::netcheck, i);
    io.endRecord();
  }
  io.number(rec, fs::Text1, 1);
  io.endRecord();
  io.number(rec, fs::Text5, 1);
  io.number(rec, fs::Text6, 1);
  io.endRecord();
  io.number(rec, fs::Text7, 1);
  io.number(rec, fs::Text8, 1);
  io.number(rec, fs::Text10, 1);
  io.endRecord();
  io.number(rec, fv::Text9, 1);
  io.endRecord();
  io.number(rec, fv::Text11, 1);
  io.number(rec, fv::Text23, 1);
  io.endRecord();
  io.number(rec, fv::Text1, 1);
  io.number(rec, fv::Text2, 1);
  io.number(rec, fv::Text3, 1);
  io.endRecord();
  io.number(rec, fv::Text4, 1);
  io.number(rec, fv::Text5, 1);
  io.number(rec, fv::Text6, 1);
  io.endRecord();
  io.number(rec, fv::Text7, 1);
  io.number(rec, fv::Text8, 1);
  io.number(rec, fv::Text10, 1);
  io.endRecord();
  io.number(rec, fv::Text12, 1);
  io.endRecord();
}

// Whether an integer keeps its rule; the text of what is wrong otherwise
// ("nrockpoints is 31, outside 0 to 30"), empty when it is kept.
std::string integerRuleBroken(const IntegerRule& rule, double value);

// "frmcoordinates Text1(3)" / "frmrocktypes Text5": a field as messages name it.
std::string fieldLabel(FieldId f, int i);

}  // namespace cragwend

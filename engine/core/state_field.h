#pragma once
#include "engine/core/engine_state.h"

namespace engine {

// A named static that reads and writes a field of a record of the current engine's state, so
// `Input::multiTouchEnabled = false` keeps its spelling while the value lives and dies with the
// engine. The object itself holds nothing.
template <class Record, class T, T Record::*Member>
class StateField {
 public:
  static T& Ref() { return EngineState::Current<Record>().*Member; }

  operator T() const { return Ref(); }
  StateField& operator=(const T& value) {
    Ref() = value;
    return *this;
  }
  StateField& operator+=(const T& value) {
    Ref() += value;
    return *this;
  }
  StateField& operator-=(const T& value) {
    Ref() -= value;
    return *this;
  }
  T operator++(int) { return Ref()++; }
  T operator--(int) { return Ref()--; }
  StateField& operator++() {
    ++Ref();
    return *this;
  }
  StateField& operator--() {
    --Ref();
    return *this;
  }
};

}  // namespace engine

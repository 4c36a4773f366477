#pragma once
// The message of the error a call raises ("" when it raises none).
#include <QString>

#include "platform/KvAbort.h"

template <typename F>
QString MensagemDoErro(F f) {
  try {
    f();
  } catch (const EKvErro& e) {
    return e.mensagem();
  }
  return {};
}

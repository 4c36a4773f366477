#pragma once
// The real message windows for as long as the guard lives (a test that drives
// them with a RoteiroDialogos(true)), none installed afterwards.
#include "common/gui/DisPlay.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"

namespace kvtest {

struct GuardaTelasReais {
  GuardaTelasReais() { InstalaTelasDeMensagem(); }
  ~GuardaTelasReais() {
    kv::defineApresentadorMensagem({});
    kv::defineApresentadorAviso({});
    kv::defineApresentadorAlerta({});
    kv::defineApresentadorDialogo({});
    kv::defineManipuladorErro({});
  }
  GuardaTelasReais(const GuardaTelasReais&) = delete;
  GuardaTelasReais& operator=(const GuardaTelasReais&) = delete;
};

}  // namespace kvtest

#pragma once
// The real message screens installed for one test, and put back afterwards.
#include <gtest/gtest.h>

#include "common/gui/DisPlay.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"

class TelasReais : public ::testing::Test {
protected:
  void SetUp() override { InstalaTelasDeMensagem(); }
  void TearDown() override {
    kv::defineApresentadorMensagem({});
    kv::defineApresentadorAviso({});
    kv::defineApresentadorAlerta({});
    kv::defineApresentadorDialogo({});
    kv::defineManipuladorErro({});
  }
};

#pragma once
// The reader of the SAT network settings document: clears the model and reads every
// field of the first config group, whatever the interface and LAN kinds.
#include "fiscal/dfeLeitor.h"
#include "fiscal/sat/dfeRede.h"

class TRedeR {
public:
  explicit TRedeR(TRede* rede) : Rede(rede) {}
  TRedeR(const TRedeR&) = delete;
  TRedeR& operator=(const TRedeR&) = delete;

  TLeitor Leitor;  // its Arquivo holds the text to read
  TRede* Rede;     // not owned

  // Always true.
  bool LerXml();
};

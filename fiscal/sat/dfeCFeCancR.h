#pragma once
// The XML reader of a CF-e cancellation: clears the model and reads what the text
// holds, without validating. A malformed date or time raises the conversion error.
#include "fiscal/dfeLeitor.h"
#include "fiscal/sat/dfeCFeCanc.h"

class TCFeCancR {
public:
  explicit TCFeCancR(TCFeCanc* canc) : CFeCanc(canc) {}
  TCFeCancR(const TCFeCancR&) = delete;
  TCFeCancR& operator=(const TCFeCancR&) = delete;

  TLeitor Leitor;     // its Arquivo holds the text to read
  TCFeCanc* CFeCanc;  // not owned

  // Reads Leitor.Arquivo into CFeCanc; always true.
  bool LerXml();
};

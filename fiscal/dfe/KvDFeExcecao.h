#pragma once
// Exceptions of the fiscal-document components: raised through the component's
// error routine (which logs "ERRO: " and the text first).
#include "platform/KvFiscalUtil.h"

class EKvDFeException : public EKvException {
public:
  using EKvException::EKvException;
};

class EKvNFeException : public EKvDFeException {
public:
  using EKvDFeException::EKvDFeException;
};

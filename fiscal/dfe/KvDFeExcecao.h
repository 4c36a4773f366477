#pragma once
// Exceptions of the fiscal-document components: raised through the component's
// error routine (which logs "ERRO: " and the text first). The NF-e checks raise
// their own kind.
#include "fiscal/KvDFeException.h"

class EKvNFeException : public EKvDFeException {
public:
  using EKvDFeException::EKvDFeException;
};

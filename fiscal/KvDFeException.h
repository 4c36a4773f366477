#pragma once
// The exceptions the fiscal document components raise. The components raise them
// through their error routine, which logs "ERRO: " and the text first; the NF-e
// checks raise their own kind.
#include "platform/KvFiscalUtil.h"

class EKvDFeException : public EKvException {
public:
  explicit EKvDFeException(const QString& mensagem) : EKvException(mensagem) {}
  static EKvDFeException CreateDef(const QString& mensagem) { return EKvDFeException(mensagem); }
};

// Raised by the certificate handling when a certificate does not let its private key
// be exported ("Certificado não permite Exportar Chave Privada.").
class EKvDFeExceptionNoPrivateKey : public EKvDFeException {
public:
  using EKvDFeException::EKvDFeException;
};

class EKvNFeException : public EKvDFeException {
public:
  using EKvDFeException::EKvDFeException;
};

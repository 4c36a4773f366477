#pragma once
// The logged user for a test, set as the login would set it (the program's
// routines only read it).
//
//   kvtest::GuardaLogin login_{QStringLiteral("ANA")};              // logged as ANA for the test
//   kvtest::MudaLogin(&TLogin::TipoUsuario, QStringLiteral("OPERADOR"));  // one value changed
#include <QString>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"

namespace kvtest {

// The logged user, and the connections of the program's module working for him.
inline void DefineLoginDoTeste(const TLogin& Novo) {
  DefineLoginAtual(Novo);
  if (KvDb) KvDb->DefineOperador(Novo.Apelido);
}

// Gives one value of the logged user, keeping the others.
inline void MudaLogin(QString TLogin::*Campo, const QString& Valor) {
  TLogin l = LoginAtual();
  l.*Campo = Valor;
  DefineLoginDoTeste(l);
}

// Keeps the logged user and puts him back when the guard ends, however the test
// ends; optionally logs the given name (or the whole value) in for the test.
class GuardaLogin {
public:
  GuardaLogin() = default;
  explicit GuardaLogin(const QString& Apelido) { MudaLogin(&TLogin::Apelido, Apelido); }
  explicit GuardaLogin(const TLogin& Novo) { DefineLoginDoTeste(Novo); }
  ~GuardaLogin() { DefineLoginDoTeste(antes_); }
  GuardaLogin(const GuardaLogin&) = delete;
  GuardaLogin& operator=(const GuardaLogin&) = delete;

private:
  TLogin antes_ = LoginAtual();
};

// Keeps the workstation's company and puts it back when the guard ends;
// optionally works for the given company during the test.
class GuardaEmpresa {
public:
  GuardaEmpresa() = default;
  explicit GuardaEmpresa(const QString& Empresa) { DefineEmpresaLogada(Empresa); }
  ~GuardaEmpresa() { DefineEmpresaLogada(antes_); }
  GuardaEmpresa(const GuardaEmpresa&) = delete;
  GuardaEmpresa& operator=(const GuardaEmpresa&) = delete;

private:
  QString antes_ = EmpresaLogada;
};

}  // namespace kvtest

#pragma once
// A counter of contador that refuses to move: for as long as the guard lives
// (or until Solta) every update that changes the column fails as the server's
// error with the text Motivo, so no number of its kind can be drawn.
#include <QString>

#include "tests/support/KvPartidaTeste.h"

namespace kvtest {

class ContadorParado {
public:
  ContadorParado(const Partida& P, const char* Coluna, const char* Motivo = "contador fora do ar") : p_(P) {
    const QString c = QString::fromLatin1(Coluna);
    p_.executa(QStringLiteral("create trigger contadorparado before update on contador for each row begin if not "
                              "(new.%1 <=> old.%1) then signal sqlstate '45000' set message_text='%2'; end if; end")
                   .arg(c, QString::fromUtf8(Motivo)));
  }
  ~ContadorParado() { Solta(); }
  ContadorParado(const ContadorParado&) = delete;
  ContadorParado& operator=(const ContadorParado&) = delete;

  // The counter draws again.
  void Solta() const { p_.executa(QStringLiteral("drop trigger if exists contadorparado")); }

private:
  const Partida& p_;
};

}  // namespace kvtest

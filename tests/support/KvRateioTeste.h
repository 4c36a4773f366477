#pragma once
// An entry apportioned as the accounts screen leaves it: the entry becomes the
// origin ("DISTRIBUIDOR") of the group Grupo and two settled, reconciled shares
// ("DISTRIBUIDO", named Grupo-001/002 and Grupo-002/002) carry its amount to
// the cost centres. A road that deletes the entry must take its shares along and
// leave every other group's.
#include <QString>

namespace kvtest {

template <class Banco>
void RateiaEntrada(const Banco& p, const QString& Documento, const QString& Grupo) {
  p.executa(QStringLiteral("update recpag set tipolancamento='DISTRIBUIDOR',documentoauxiliar='%1' where documento='%2'")
                .arg(Grupo, Documento));
  for (const char* n : {"-001/002", "-002/002"})
    p.executa(QStringLiteral("insert into recpag (empresa,cliente,documento,documentoauxiliar,tipolancamento,tipo,"
                             "valorprevisto,valorreal,datavencimento,datapagamento,conciliado,operador) select "
                             "empresa,cliente,'%1%2','%1','DISTRIBUIDO','4',5,5,curdate(),curdate(),'SIM','Calimo' "
                             "from recpag where documento='%3' limit 1")
                  .arg(Grupo, QString::fromLatin1(n), Documento));
}

// How many shares of the group are left.
template <class Banco>
QString ParcelasDoRateio(const Banco& p, const QString& Grupo) {
  return p.valor(
      QStringLiteral("select count(*) from recpag where documentoauxiliar='%1' and tipolancamento='DISTRIBUIDO'")
          .arg(Grupo));
}

}  // namespace kvtest

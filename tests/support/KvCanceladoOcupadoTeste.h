#pragma once
// A cancelled sale already holding the "CV" number a company's counter gives
// next (a counter behind the numbers stored, as after the company's own
// numbering is turned on): whatever the program cancels next passes over it.
#include <QString>

#include "db/UntFuncoesGenericas_Contador.h"

namespace kvtest {

// The number held, the counter left where it was; empty when it could not be planted.
template <class Banco>
QString PlantaCanceladoNoProximoNumero(const Banco& p, const SorteioNumero& Sorteio, const QString& Empresa) {
  const QString tipo = QStringLiteral("CV"), tabela = QStringLiteral("Venda");
  const QString n = ProximoNumero(Sorteio, Empresa, tipo, tabela);
  if (!n.startsWith(QLatin1String("CV-")) ||
      !DevolveNumeroConexao(Sorteio, Empresa, tipo, tabela, n.mid(3, 8).toLongLong()))
    return {};
  p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,placa,cliente) values ('%1','%2','C','VN-00000001',"
                           "'OUTRO')")
                .arg(Empresa, n));
  return n;
}

}  // namespace kvtest

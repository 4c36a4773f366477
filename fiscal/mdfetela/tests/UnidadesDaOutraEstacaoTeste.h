#pragma once
// What the deletion tests of the transport documents (manifest, bill) share:
// the units another workstation adds under a document the deletion has listed.
#include <QString>

#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {

// At the workstation B, under the referenced document 300 of the owner kind
// Tipo ("MDFe", "CTe"): the transport unit 303, its cargo unit 304 and a seal
// on each.
inline void AcrescentaUnidadesNaOutraEstacao(const EstacaoTeste& B, const QString& Tipo) {
  B.executa(QStringLiteral("insert into unidadetransportecarga (id_undtransporte,id_referencia,tipo,destino) values "
                           "(303,300,'%1','T'),(304,303,'%1','C')")
                .arg(Tipo));
  B.executa(QStringLiteral("insert into lacres (id_undtransporte,tipo,destinolacre) values (303,'%1','Transporte'),"
                           "(304,'%1','Carga')")
                .arg(Tipo));
}

}  // namespace kvtest

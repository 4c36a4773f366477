#pragma once
// The catalogue of activity kinds the procedures' tests start from: a kind with
// both documents, one without sector, an automatic one, one of the automatic
// profile and one used by an open activity.
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {

inline void InsereProcedimentosTeste(Partida& p) {
  for (const char* t : {"icatividade", "setor", "calimoperfil", "atendcli"})
    p.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
  p.executa("insert into setor (recno,descricao) values (7,'SUPORTE'),(8,'VENDAS')");
  p.executa("insert into icatividade (recno,nomeatividade,setor,id_setor,tipoatividade,linknuvemdoc,linknuvempdf) "
            "values (1,'Instalação','SUPORTE',7,'Operação Manual','doc1.zip','pdf1.zip'),"
            "(2,'Visita','',null,'Operação Manual','doc2.zip',''),"
            "(3,'Backup','SUPORTE',7,'Automática Calimo','','pdf3.zip'),"
            "(4,'Limpeza','SUPORTE',7,'Operação Manual','',''),"
            "(5,'Conferência','SUPORTE',7,'',null,null)");
  p.executa("insert into calimoperfil (nomeatividade) values ('Limpeza')");
  p.executa("insert into atendcli (numero,resumoproblema) values ('A1','Conferência')");
}

}  // namespace kvtest

#pragma once
// A neighbour document for the tests of a document's own entries: document N
// has a neighbour N+"1" (123 beside 1234) of the same customer, with an
// instalment, a whole-document entry and a till row. Whatever the program does
// to N's entries must leave the neighbour's exactly as they were.
#include <QString>

namespace kvtest {

template <class Banco>
void PlantaVizinho(const Banco& p, const QString& Numero, const QString& Empresa, const QString& Cliente,
                   const QString& Tipo = QStringLiteral("2")) {
  const QString v = Numero + u'1';
  for (const QString& d : {v, QString(v + QStringLiteral("-F01"))})
    p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,"
                             "valororiginal,datavencimento,datadocumento,tipo,tipolancamento,nf) values "
                             "('%1','%2','%3','DINHEIRO',7,7,curdate(),curdate(),'%4','NORMAL','')")
                  .arg(Empresa, d, Cliente, Tipo));
  p.executa(QStringLiteral("insert into caixa (NumeroCaixa,Documento,FormaPagamento,Valor,Empresa,DataEmissao) "
                           "values ('a0','%1-F01','DINHEIRO',7,'%2',curdate())")
                .arg(v, Empresa));
}

// "recpag|caixa|nf": the neighbour's rows still under its own numbers, and their
// notes joined; "2|1|" while nothing reached them.
template <class Banco>
QString EstadoDoVizinho(const Banco& p, const QString& Numero) {
  const QString v = Numero + u'1';
  return p.valor(QStringLiteral("select concat((select count(*) from recpag where documento in ('%1','%1-F01') and "
                                "valorprevisto=7),'|',(select count(*) from caixa where documento='%1-F01' and "
                                "valor=7),'|',(select coalesce(group_concat(distinct nf),'') from recpag where "
                                "documento in ('%1','%1-F01')))")
                     .arg(v));
}

template <class Banco>
void RemoveVizinho(const Banco& p, const QString& Numero) {
  const QString v = Numero + u'1';
  p.executa(QStringLiteral("delete from recpag where documento in ('%1','%1-F01')").arg(v));
  p.executa(QStringLiteral("delete from caixa where documento='%1-F01'").arg(v));
}

}  // namespace kvtest

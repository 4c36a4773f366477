#pragma once
// A document whose lines a road copies under another number (a movement kept
// when its note is cancelled): a kit line KIT with its component PECA, and two
// lines of the grid product GRADE (2 and 3 units), each with its grid row; its
// delivery, a sale's with KIT to assemble, and the raw materials KIT's sheet
// consumed (a sale's). The copy goes on with them only
// when the component names the copy of its kit line, each grid row the copy of
// its own line and the assembly the copy of KIT, the delivery under its number.
#include <QString>

namespace kvtest {

template <class Banco>
void PlantaKitEGrade(const Banco& p, const QString& Itens, const QString& Numero, const QString& Tipo) {
  for (const char* l : {"'KIT',1", "'PECA',2", "'GRADE',2", "'GRADE',3"})
    p.executa(QStringLiteral("insert into %1 (empresa,numero,codigo,qtde,tipo) values ('LOJA','%2',%3,'%4')")
                  .arg(Itens, Numero, QLatin1String(l), Tipo));
  const auto linha = [&](const char* Codigo, int Qtde) {
    return p.valor(QStringLiteral("select recno from %1 where numero='%2' and codigo='%3' and qtde=%4")
                       .arg(Itens, Numero, QLatin1String(Codigo))
                       .arg(Qtde));
  };
  p.executa(QStringLiteral("update %1 set recnokit=%2 where numero='%3' and codigo='PECA'")
                .arg(Itens, linha("KIT", 1), Numero));
  p.executa(QStringLiteral("insert into etentrega (empresa,numero) values ('LOJA','%1')").arg(Numero));
  if (Itens == QLatin1String("vendadet")) {
    p.executa(QStringLiteral("insert into etmontagem (id_entrega,id_vendadet) select max(recno),%1 from etentrega")
                  .arg(linha("KIT", 1)));
    // The raw materials KIT's sheet consumed, an internal exit naming the line.
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,placa) values ('LOJA','SI-99999999','5','%1(%2)')")
                  .arg(Numero, linha("KIT", 1)));
  }
  for (int q : {2, 3})
    p.executa(QStringLiteral("insert into grademovimento (tabela,empresa,numero,codigo,tipo,qtde,id_vendadet) values "
                             "('%1','LOJA','%2','GRADE','%3',%4,'%5')")
                  .arg(Itens, Numero, Tipo)
                  .arg(q)
                  .arg(linha("GRADE", q)));
}

// What the lines of Numero name: "PECA>KIT|2>2,3>3|1|KIT|KIT" when the
// component names its kit line, each grid row its own line, one delivery is
// Numero's, its assembly names KIT and so does the consumption ("?" for a line
// not there; no assembly nor consumption but a sale's).
template <class Banco>
QString KitEGradeDasLinhas(const Banco& p, const QString& Itens, const QString& Numero) {
  return p.valor(QStringLiteral("select concat_ws('|',(select group_concat(concat(c.codigo,'>',coalesce(l.codigo,'?'))) "
                                "from %1 c left join %1 l on l.recno=c.recnokit and l.numero=c.numero where "
                                "c.numero='%2' and c.recnokit>0),(select group_concat(concat(g.qtde+0e0,'>',"
                                "coalesce(l.qtde+0e0,'?')) order by g.qtde) from grademovimento g left join %1 l on "
                                "l.recno=g.id_vendadet and l.numero=g.numero where g.numero='%2' and g.codigo='GRADE'),(select count(*) from "
                                "etentrega where numero='%2'),(select group_concat(coalesce(l.codigo,'?')) from "
                                "etentrega e join etmontagem m on m.id_entrega=e.recno left join vendadet l on "
                                "l.recno=m.id_vendadet and l.numero=e.numero where e.numero='%2'),(select group_concat(l.codigo) from venda c "
                                "join vendadet l on c.placa=concat(l.numero,'(',l.recno,')') where "
                                "c.numero='SI-99999999' and l.numero='%2'))")
                     .arg(Itens, Numero));
}

}  // namespace kvtest

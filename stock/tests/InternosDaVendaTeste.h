#pragma once
// What the till writes for its sale Venda of Empresa when Qtde of product
// Codigo leaves the stock of EmpresaEstoque: an internal entry Entrada in
// Empresa and an internal exit Saida in EmpresaEstoque, both naming the sale
// (with its company, or, as rows written before, only in the observation);
// their stock moved. The return of an exchange. And the documents that name a
// sale, read back.
#include <QString>
#include <QStringList>
#include <tuple>

#include "stock/UntFuncoesEstoque.h"

namespace kvtest {

template <class Banco>
void PlantaInternosDaVenda(const Banco& p, const QString& Empresa, const QString& Venda, const QString& EmpresaEstoque,
                           const QString& Entrada, const QString& Saida, const QString& Codigo, double Qtde,
                           bool ComEmpresaPar = true) {
  for (const auto& [empresa, numero, tipo, movimento] :
       {std::tuple{Empresa, Entrada, "4", "entrada interna"}, std::tuple{EmpresaEstoque, Saida, "5", "saída interna"}}) {
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,total,data,placa,empresapar,observacao) "
                             "values ('%1','%2','%3','JOSE',%4,curdate(),'%5',%6,'%7')")
                  .arg(empresa, numero, QLatin1String(tipo))
                  .arg(Qtde * 10)
                  .arg(Venda, ComEmpresaPar ? u'\'' + Empresa + u'\'' : QStringLiteral("null"),
                       ObservacaoTransferenciaDaVenda(QString::fromUtf8(movimento), Venda, Empresa)));
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                             "unidade) values ('%1','%2','%3','Produto %3',%4,10,%4*10,'%5','UN')")
                  .arg(empresa, numero, Codigo)
                  .arg(Qtde)
                  .arg(QLatin1String(tipo)));
    p.executa(QStringLiteral("update estoque set saldo=saldo%1%2 where codigo='%3' and empresa='%4'")
                  .arg(QLatin1String(*tipo == '4' ? "+" : "-"))
                  .arg(Qtde)
                  .arg(Codigo, empresa));
  }
}

// What the till's exchange writes for its sale Venda of Empresa when the
// customer gives Qtde of product Codigo back: the return Devolucao ("7") naming
// the sale, the sale naming it, its stock moved in and its till row.
template <class Banco>
void PlantaTrocaDaVenda(const Banco& p, const QString& Empresa, const QString& Venda, const QString& Devolucao,
                        const QString& Codigo, double Qtde) {
  p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,total,data,placa) values "
                           "('%1','%2','7','JOSE',%3,curdate(),'%4')")
                .arg(Empresa, Devolucao)
                .arg(Qtde * 10)
                .arg(Venda));
  p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) "
                           "values ('%1','%2','%3','Produto %3',%4,10,%4*10,'7','UN')")
                .arg(Empresa, Devolucao, Codigo)
                .arg(Qtde));
  p.executa(QStringLiteral("update estoque set saldo=saldo+%1 where codigo='%2' and empresa='%3'")
                .arg(Qtde)
                .arg(Codigo, Empresa));
  p.executa(QStringLiteral("insert into caixa (Empresa,NumeroCaixa,Documento,Valor,FormaPagamento,DataEmissao) values "
                           "('%1','a0','%2',%3,'( # ) Troca de Mercadoria',curdate())")
                .arg(Empresa, Devolucao)
                .arg(Qtde * 10));
  p.executa(QStringLiteral("update venda set placa='%1' where empresa='%2' and numero='%3'").arg(Devolucao, Empresa, Venda));
}

// A sale Venda of LOJA that took one unit of Codigo from FILIAL's stock (its
// internal entry EI-<Sufixo> and exit SI-<Sufixo>) and took one back in its
// exchange (its return DV-<Sufixo>), FILIAL's stock of Codigo at 10.
template <class Banco>
void PlantaLigadosDaVenda(const Banco& p, const QString& Venda, const QString& Sufixo, const QString& Codigo) {
  p.executa(QStringLiteral("delete from estoque where empresa='FILIAL'"));
  p.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,saldo) values ('FILIAL','%1','Produto %1',10)")
                .arg(Codigo));
  PlantaInternosDaVenda(p, QStringLiteral("LOJA"), Venda, QStringLiteral("FILIAL"), QStringLiteral("EI-") + Sufixo,
                        QStringLiteral("SI-") + Sufixo, Codigo, 1);
  PlantaTrocaDaVenda(p, QStringLiteral("LOJA"), Venda, QStringLiteral("DV-") + Sufixo, Codigo, 1);
}

// The document Ligado of EmpresaLigado gets its own NF-e Nota (eight digits:
// its number on the document, the note authorised in the register).
template <class Banco>
void DaNotaAoLigado(const Banco& p, const QString& EmpresaLigado, const QString& Ligado, const QString& Nota) {
  p.executa(QStringLiteral("update venda set nf='%1',modelo='55' where empresa='%2' and numero='%3'")
                .arg(Nota.right(6), EmpresaLigado, Ligado));
  p.executa(QStringLiteral("insert into danfe (empresa,numero,tiponfcnfe,notafiscal,autorizacao) values "
                           "('%1','%2','NFE','%3','Autorizado')")
                .arg(EmpresaLigado, Ligado, Nota));
}

// From the next cancellation event the authority Aut is asked for on, the
// workstation Outra gives Ligado of EmpresaLigado its NF-e (as DaNotaAoLigado,
// note 00000093) before the event is answered; Emitiu tells it did.
template <class Autoridade, class Estacao>
void DaNotaAoLigadoDuranteOEvento(Autoridade& Aut, const Estacao& Outra, const QString& EmpresaLigado,
                                  const QString& Ligado, bool& Emitiu) {
  Emitiu = false;
  Aut.defineAntesDeResponder([&Outra, &Emitiu, EmpresaLigado, Ligado](const QString& Servico) {
    if (Servico != u"NFeRecepcaoEvento4" || Emitiu) return;
    Emitiu = true;
    DaNotaAoLigado(Outra, EmpresaLigado, Ligado, QStringLiteral("00000093"));
  });
}

// From the next cancellation event the authority Aut is asked for on, the
// workstation Outra schedules the delivery of Numero of LOJA before the event
// is answered; Agendou tells it did.
template <class Autoridade, class Estacao>
void AgendaEntregaDuranteOEvento(Autoridade& Aut, const Estacao& Outra, const QString& Numero, bool& Agendou) {
  Agendou = false;
  Aut.defineAntesDeResponder([&Outra, &Agendou, Numero](const QString& Servico) {
    if (Servico != u"NFeRecepcaoEvento4" || Agendou) return;
    Agendou = true;
    Outra.executa(QStringLiteral("insert into etentrega (empresa,numero) values ('LOJA','%1')").arg(Numero));
  });
}

// The sale Numero's headers, lines and entries counted: "1#2#1" kept whole,
// "0#0#0" undone.
template <class Banco>
QString VendaLinhasEEntradas(const Banco& p, const QString& Numero) {
  return p.valor(QStringLiteral("select concat_ws('#',(select count(*) from venda where numero='%1'),(select count(*) "
                                "from vendadet where numero='%1'),(select count(*) from recpag where documento like "
                                "'%1%'))")
                     .arg(Numero));
}

// The same documents, the document Ligado of EmpresaLigado among them holding
// its own NF-e Nota.
template <class Banco>
void PlantaLigadosDaVendaComNota(const Banco& p, const QString& Venda, const QString& Sufixo, const QString& Codigo,
                                 const QString& EmpresaLigado, const QString& Ligado, const QString& Nota) {
  PlantaLigadosDaVenda(p, Venda, Sufixo, Codigo);
  DaNotaAoLigado(p, EmpresaLigado, Ligado, Nota);
}

// The documents (company and number), their items' count and the value of the
// select Mais, read back to show that nothing changed.
template <class Banco>
QString DocumentosEItens(const Banco& p, const QString& Mais) {
  return p.valor(QStringLiteral("select concat_ws('#',(select group_concat(concat(empresa,' ',numero) order by "
                                "empresa,numero) from venda),(select count(*) from vendadet),(") +
                 Mais + QStringLiteral("))"));
}

// The loyalty bonus the customer of the sale Venda of Empresa spent on it at
// the till: 6,00 of a bonus of 10,00 and the whole of one of 5,00 (the sale's
// valorfidelidade 11,00); a third bonus has 3,00 spent by another sale.
template <class Banco>
void PlantaBonusDaVenda(const Banco& p, const QString& Empresa, const QString& Venda,
                        const QString& Tabela = QStringLiteral("venda")) {
  p.executa("delete from clientefidelidade");
  p.executa(QStringLiteral("insert into clientefidelidade (fantasia,valorbonus,valorutilizado,numeroutilizado,"
                           "dataprocessado) select v.cliente,b.valorbonus,b.valorutilizado,if(b.outra,'VN-99999999',"
                           "v.numero),b.dataprocessado from %3 v join (select 10 valorbonus,6 valorutilizado,0 outra,"
                           "'2026-11-01' dataprocessado union all select 5,5,0,'2026-11-02' union all select 20,3,1,"
                           "'2026-11-03') b where v.empresa='%1' and v.numero='%2' order by b.dataprocessado")
                .arg(Empresa, Venda, Tabela));
  p.executa(QStringLiteral("update %3 set valorfidelidade=11 where empresa='%1' and numero='%2'").arg(Empresa, Venda, Tabela));
}

// The bonus rows as "used number" (a dash for none).
template <class Banco>
QStringList BonusDoCliente(const Banco& p) {
  return p.linhas("select concat(cast(valorutilizado as double),' ',coalesce(numeroutilizado,'-')) from "
                  "clientefidelidade order by recno");
}

// The internal entries and exits that name Venda, as "company number:items".
template <class Banco>
QStringList InternosQueNomeiam(const Banco& p, const QString& Venda) {
  return p.linhas(QStringLiteral("select concat(v.empresa,' ',v.numero,':',(select count(*) from vendadet d where "
                                 "d.empresa=v.empresa and d.numero=v.numero)) from venda v where v.placa='%1' and "
                                 "substring(v.numero,1,2) in ('SI','EI') order by v.empresa,v.numero")
                      .arg(Venda));
}

// A serial launched on each internal document of a sale: "S-SAIDA" sold on
// the exit Saida of EmpresaEstoque (bought there by "CP-SERIAL", out of stock),
// "S-ENTRADA" brought in by the entry Entrada of Empresa (on hand under it).
// Those of an earlier planting go first.
template <class Banco>
void PlantaSeriaisDosInternos(const Banco& p, const QString& Empresa, const QString& Entrada,
                              const QString& EmpresaEstoque, const QString& Saida, const QString& Codigo) {
  for (const char* t : {"serie", "seriecp", "serievn"})
    p.executa(QStringLiteral("delete from %1 where codigobarra like 'S-%'").arg(QLatin1String(t)));
  for (const auto& [tabela, empresa, numero, serial] :
       {std::tuple{"seriecp", EmpresaEstoque, QStringLiteral("CP-SERIAL"), "S-SAIDA"},
        std::tuple{"serievn", EmpresaEstoque, Saida, "S-SAIDA"}, std::tuple{"seriecp", Empresa, Entrada, "S-ENTRADA"},
        std::tuple{"serie", Empresa, Entrada, "S-ENTRADA"}})
    p.executa(QStringLiteral("insert into %1 (empresa,numero,codigo,codigobarra) values ('%2','%3','%4','%5')")
                  .arg(QLatin1String(tabela), empresa, numero, Codigo, QLatin1String(serial)));
}

// Where those serials are: "table company number serial" of the stock's
// (serie), the purchases' (seriecp) and the sales' (serievn) rows.
template <class Banco>
QStringList SeriaisDosInternos(const Banco& p) {
  return p.linhas(QStringLiteral(
      "select concat(t,' ',empresa,' ',numero,' ',codigobarra) from (select 'serie' t,empresa,numero,codigobarra "
      "from serie union all select 'seriecp',empresa,numero,codigobarra from seriecp union all select 'serievn',"
      "empresa,numero,codigobarra from serievn) s where codigobarra like 'S-%' order by 1"));
}

}  // namespace kvtest

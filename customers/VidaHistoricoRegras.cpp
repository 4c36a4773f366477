#include "customers/VidaHistoricoRegras.h"

#include <QList>
#include <QVariant>
#include <initializer_list>
#include <utility>

#include "common/UntFuncoesGenericas_Financeiro.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

using ParamsHistorico = QList<std::pair<const char*, QVariant>>;

TZConnection* tmpHistorico() { return EscolheConexao(&KvDb->Tmp, &KvDb->Rede); }

void ligaHistorico(TZQuery& z, const QString& Sql, const ParamsHistorico& P) {
  z.SQL.SetText(Sql);
  for (const auto& [nome, valor] : P) {
    TParam* p = z.ParamByName(QString::fromLatin1(nome));
    switch (valor.typeId()) {
      case QMetaType::Double: p->SetAsFloat(valor.toDouble()); break;
      case QMetaType::LongLong: p->SetAsLargeInt(valor.toLongLong()); break;
      case QMetaType::QDate: p->SetAsString(valor.toDate().toString(QStringLiteral("yyyy-MM-dd"))); break;
      default: p->SetAsString(valor.toString());
    }
  }
}

bool abreHistorico(TZQuery& z, TZConnection* C, const QString& Sql, const ParamsHistorico& P) {
  ligaHistorico(z, Sql, P);
  return AbreConsulta(&z, C, z.expandedSQL());
}

void executaHistorico(TZConnection* C, const QString& Sql, const ParamsHistorico& P) {
  TZQuery z(C);
  ligaHistorico(z, Sql, P);
  z.ExecSQL();
}

qint64 insereHistorico(TZConnection* C, const QString& Sql, const ParamsHistorico& P) {
  executaHistorico(C, Sql, P);
  return UltimoRecnoMySql(C).toLongLong();
}

QString txtHistorico(TZQuery& z, const char* c) {
  TField* f = z.FindField(QString::fromLatin1(c));
  return f ? f->AsString() : QString();
}
double numHistorico(TZQuery& z, const char* c) {
  TField* f = z.FindField(QString::fromLatin1(c));
  return f ? f->AsFloat() : 0;
}
QVariant dataHistorico(TZQuery& z, const char* c) {
  TField* f = z.FindField(QString::fromLatin1(c));
  if (!f || f->IsNull() || f->AsDateTime() <= 0) return QVariant(QString());
  return QVariant(DateToQDate(f->AsDateTime()));
}

// The LIKE pattern of the numbers that continue Numero with "-".
QString sufixoHistorico(const QString& Numero) {
  QString n = Numero;
  n.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
  return n + QStringLiteral("-%");
}

}  // namespace

bool ParcelaDoDocumentoVida(const QString& Documento, const QString& Numero) {
  return Documento == Numero || Documento.startsWith(Numero + u'-');
}

TabelasHistoricoVida TabelasHistoricoDaMaquina() {
  return {NomeTabelaMaquina(QStringLiteral("tempsangria")), NomeTabelaMaquina(QStringLiteral("tempmoviment")),
          NomeTabelaMaquina(QStringLiteral("tempformapagar")), NomeTabelaMaquina(QStringLiteral("tempreceber"))};
}

void AdicionaPagamentoVida(const TabelasHistoricoVida& T, const QString& Cliente, const QString& Numero,
                           const QString& NotaFiscal, const QString& Empresa, qint64 RecnoSangria,
                           const QString& TipoDocumento) {
  if (Numero.isEmpty() && (TipoDocumento.size() != 1 || !QStringLiteral("012346").contains(TipoDocumento))) return;
  const bool comNota = !NotaFiscal.isEmpty();
  const auto sql = [&](const char* Tabela, const char* Ordem) -> QString {
    return QStringLiteral("select recno,Datapagamento,valorreal,formapagamento,clienteconta,datavencimento,"
                          "valorprevisto from ") +
           QLatin1String(Tabela) +
           QStringLiteral(" where Cliente=:c and Empresa=:e and (Documento=:n or Documento like :np") +
           (comNota ? QStringLiteral(" or Documento=:f or Documento like :fp") : QString()) +
           QStringLiteral(") order by ") + QLatin1String(Ordem) + QStringLiteral(",recno");
  };
  const ParamsHistorico p = {{"c", Cliente}, {"e", Empresa}, {"n", Numero}, {"np", sufixoHistorico(Numero)},
                             {"f", NotaFiscal}, {"fp", sufixoHistorico(NotaFiscal)}};
  const ParamsHistorico pSemNota = {{"c", Cliente}, {"e", Empresa}, {"n", Numero}, {"np", sufixoHistorico(Numero)}};
  TZQuery z(&KvDb->Rede);
  QString tabela = QStringLiteral("recpag");
  if (!abreHistorico(z, &KvDb->Rede, sql("recpag", "datavencimento"), comNota ? p : pSemNota)) return;
  if (z.IsEmpty()) {
    tabela = QStringLiteral("hstconta");
    if (!abreHistorico(z, &KvDb->Rede, sql("hstconta", "datapagamento"), comNota ? p : pSemNota)) return;
  }
  TZConnection* tmp = tmpHistorico();
  for (z.First(); !z.Eof(); z.Next()) {
    const QString forma = txtHistorico(z, "formapagamento"), recno = txtHistorico(z, "recno");
    const double previsto =
        ValorComTaxaAdministracao(forma, QStringLiteral("rede"), recno, tabela, numHistorico(z, "valorprevisto"));
    const QVariant pago = dataHistorico(z, "Datapagamento");
    const bool temPagamento = pago.typeId() == QMetaType::QDate;
    const double real = temPagamento ? ValorComTaxaAdministracao(forma, QStringLiteral("rede"), recno, tabela,
                                                                 numHistorico(z, "valorreal"))
                                     : 0.0;
    TZQuery f(tmp);
    abreHistorico(f, tmp, QStringLiteral("select recno from ") + T.FPagar + QStringLiteral(" where FormaPagamento=:f"),
                  {{"f", forma}});
    if (f.IsEmpty())
      executaHistorico(tmp, QStringLiteral("insert into ") + T.FPagar +
                                QStringLiteral(" (FormaPagamento,Entrada,Saida) values (:f,0,0)"),
                       {{"f", forma}});
    executaHistorico(tmp, QStringLiteral("update ") + T.FPagar +
                              QStringLiteral(" set Entrada=Entrada+:e,Saida=Saida+:s where FormaPagamento=:f"),
                     {{"e", previsto}, {"s", real}, {"f", forma}});
    const QVariant venc = dataHistorico(z, "datavencimento");
    executaHistorico(tmp,
                     QStringLiteral("insert into ") + T.Receber +
                         QStringLiteral(" (CustoPrincipal,FormaPagamento,ClienteConta,Data,ValorPrevisto,"
                                        "DataPagamento,ValorReal) values (:n,:f,:cc,nullif(:d,''),:vp,nullif(:dp,''),:vr)"),
                     {{"n", Numero},
                      {"f", forma},
                      {"cc", txtHistorico(z, "clienteconta")},
                      {"d", venc},
                      {"vp", previsto},
                      {"dp", pago},
                      {"vr", real}});
    executaHistorico(tmp,
                     QStringLiteral("update ") + T.Sangria +
                         QStringLiteral(" set TotalPagamentosPrevisto=ifnull(TotalPagamentosPrevisto,0)+:p,"
                                        "TotalPagamentosRealizado=ifnull(TotalPagamentosRealizado,0)+:r where recno=:k"),
                     {{"p", previsto}, {"r", real}, {"k", RecnoSangria}});
  }
}

QString SubtituloHistoricoVida(const QString& Cliente, const QDate& Inicio, const QDate& Fim) {
  return QStringLiteral("(Cliente=") + Cliente + QStringLiteral(")(Venda)(O.S.)(Ped.Cli.)(Data>=") +
         Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(")(Data<=") +
         Fim.toString(QStringLiteral("dd/MM/yyyy")) + u')';
}

TotaisHistoricoVida MontaHistoricoVida(const TabelasHistoricoVida& T, const QString& Cliente, const QDate& Inicio,
                                       const QDate& Fim, const std::function<void(int)>& Etapa,
                                       const std::function<void(int, int)>& Linha) {
  TotaisHistoricoVida tot;
  TZConnection* tmp = tmpHistorico();
  for (const QString& t : {T.Sangria, T.Moviment, T.FPagar, T.Receber})
    ExecutaSql(QStringLiteral("delete from ") + t, tmp);
  const auto etapa = [&](int e) {
    if (Etapa) Etapa(e);
  };
  const auto linha = [&](int i, int n) {
    if (Linha) Linha(i, n);
  };
  const QString insereMov = QStringLiteral("insert into ") + T.Moviment +
                            QStringLiteral(" (Codigo,Descricao,Documento,QtdeEntrada,ValorEntrada,ValorSaida,Desconto,"
                                           "Acrescimo) values (:c,:d,:n,:q,:ve,:vs,:de,:ac)");
  etapa(0);
  // Dental budgets (tipo 1) and treatments (tipo 2): one item per tooth-chart row.
  {
    TZQuery r(&KvDb->Rede);
    abreHistorico(r, &KvDb->Rede,
                  QStringLiteral("select tipo,total,numero,cliente,data,descontototal,dentista,empresa from radiog "
                                 "where Cliente=:c and Data>=:i and Data<=:f order by data,numero"),
                  {{"c", Cliente}, {"i", Inicio}, {"f", Fim}});
    int i = 0;
    const int n = r.RecordCount();
    for (r.First(); !r.Eof(); r.Next()) {
      linha(++i, n);
      const QString tipo = txtHistorico(r, "tipo").trimmed(), numero = txtHistorico(r, "numero");
      if (tipo == u"1") tot.Orcamentos = tot.Orcamentos + Currency(numHistorico(r, "total"));
      if (tipo == u"2") tot.Tratamentos = tot.Tratamentos + Currency(numHistorico(r, "total"));
      const qint64 k = insereHistorico(
          tmp,
          QStringLiteral("insert into ") + T.Sangria +
              QStringLiteral(" (documento,cliente,data,descontos,total,vendedor) values (:n,:c,nullif(:d,''),:de,:t,:v)"),
          {{"n", numero},
           {"c", txtHistorico(r, "cliente")},
           {"d", dataHistorico(r, "data")},
           {"de", numHistorico(r, "descontototal")},
           {"t", numHistorico(r, "total")},
           {"v", txtHistorico(r, "dentista")}});
      ++tot.Documentos;
      TZQuery d(&KvDb->Rede);
      abreHistorico(d, &KvDb->Rede, QStringLiteral("select * from radiogdt where Numero=:n"), {{"n", numero}});
      for (d.First(); !d.Eof(); d.Next()) {
        const double desconto = numHistorico(d, "desconto"), total = numHistorico(d, "total");
        executaHistorico(tmp, QStringLiteral("update ") + T.Sangria +
                                  QStringLiteral(" set descontos=ifnull(descontos,0)+:de where recno=:k"),
                         {{"de", desconto}, {"k", k}});
        int dentes = 0;
        for (int j = 0; j <= 15; ++j)
          if (!txtHistorico(d, QStringLiteral("Dente%1").arg(j).toLatin1().constData()).trimmed().isEmpty()) ++dentes;
        executaHistorico(tmp, insereMov,
                         {{"c", txtHistorico(d, "planosaude")},
                          {"d", txtHistorico(d, "ocorrencia")},
                          {"n", numero},
                          {"q", double(dentes)},
                          {"ve", desconto + total},
                          {"vs", total},
                          {"de", desconto},
                          {"ac", 0.0}});
      }
      AdicionaPagamentoVida(T, Cliente, numero, QString(), txtHistorico(r, "empresa"), k, tipo);
    }
  }
  // The documents, archived and live.
  const std::pair<const char*, const char*> passes[] = {
      {"movihst", "dethst"}, {"oshst", "osdethst"}, {"venda", "vendadet"}, {"os", "osdet"}};
  int passo = 0;
  for (const auto& [cabecalho, itens] : passes) {
    etapa(++passo);
    TZQuery v(&KvDb->Rede);
    abreHistorico(v, &KvDb->Rede,
                  QStringLiteral("select * from ") + QLatin1String(cabecalho) +
                      QStringLiteral(" where Cliente=:c and (Tipo=1 or Tipo=0 or Tipo=6 or tipo=7) and Data>=:i and "
                                     "Data<=:f order by data,numero"),
                  {{"c", Cliente}, {"i", Inicio}, {"f", Fim}});
    int i = 0;
    const int n = v.RecordCount();
    for (v.First(); !v.Eof(); v.Next()) {
      linha(++i, n);
      const QString tipo = txtHistorico(v, "tipo").trimmed(), numero = txtHistorico(v, "numero"),
                    empresa = txtHistorico(v, "empresa"), nf = txtHistorico(v, "nf");
      const Currency total(numHistorico(v, "total"));
      if (tipo == u"0") tot.Os = tot.Os + total;
      if (tipo == u"1") tot.Vendas = tot.Vendas + total;
      if (tipo == u"6") tot.Pedidos = tot.Pedidos + total;
      if (tipo == u"7") tot.Devolucoes = tot.Devolucoes + total;
      const qint64 k = insereHistorico(
          tmp,
          QStringLiteral("insert into ") + T.Sangria +
              QStringLiteral(" (documento,notafiscal,cliente,data,acrescimo,descontos,total,vendedor,serie) values "
                             "(:n,:nf,:c,nullif(:d,''),:ac,:de,:t,:v,:s)"),
          {{"n", numero},
           {"nf", nf},
           {"c", txtHistorico(v, "cliente")},
           {"d", dataHistorico(v, "data")},
           {"ac", numHistorico(v, "acrescimototal")},
           {"de", numHistorico(v, "descontototal")},
           {"t", double(total)},
           {"v", txtHistorico(v, "vendedor")},
           {"s", txtHistorico(v, "serie")}});
      ++tot.Documentos;
      TZQuery d(&KvDb->Rede);
      abreHistorico(d, &KvDb->Rede,
                    QStringLiteral("select codigo,descricao,numero,qtde,precovenda,total,desconto,acrescimo from ") +
                        QLatin1String(itens) + QStringLiteral(" where Empresa=:e and Numero=:n"),
                    {{"e", empresa}, {"n", numero}});
      for (d.First(); !d.Eof(); d.Next()) {
        // The item's discount and surcharge are percentages of its unit price.
        const double preco = numHistorico(d, "precovenda");
        const double desconto = numHistorico(d, "desconto") * preco / 100.0;
        const double acrescimo = numHistorico(d, "acrescimo") * preco / 100.0;
        executaHistorico(tmp,
                         QStringLiteral("update ") + T.Sangria +
                             QStringLiteral(" set descontos=ifnull(descontos,0)+:de,acrescimo=ifnull(acrescimo,0)+:ac "
                                            "where recno=:k"),
                         {{"de", desconto}, {"ac", acrescimo}, {"k", k}});
        executaHistorico(tmp, insereMov,
                         {{"c", txtHistorico(d, "codigo")},
                          {"d", txtHistorico(d, "descricao")},
                          {"n", numero},
                          {"q", numHistorico(d, "qtde")},
                          {"ve", preco},
                          {"vs", numHistorico(d, "total")},
                          {"de", desconto},
                          {"ac", acrescimo}});
      }
      AdicionaPagamentoVida(T, Cliente, numero, nf, empresa, k, tipo);
    }
  }
  etapa(5);
  {
    TZQuery s(tmp);
    abreHistorico(s, tmp,
                  QStringLiteral("select ifnull(sum(Entrada),0) e,ifnull(sum(Saida),0) s from ") + T.FPagar, {});
    executaHistorico(tmp, QStringLiteral("insert into ") + T.FPagar +
                              QStringLiteral(" (FormaPagamento,Entrada,Saida) values ('Total Geral',:e,:s)"),
                     {{"e", numHistorico(s, "e")}, {"s", numHistorico(s, "s")}});
  }
  etapa(6);
  return tot;
}

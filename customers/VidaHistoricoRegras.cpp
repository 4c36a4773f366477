#include "customers/VidaHistoricoRegras.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/Dinheiro.h"
#include "common/core/TextoComoBanco.h"
#include "db/CriadorTabelas.h"
#include "common/SessaoPrograma.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

using ParamsHistorico = QList<std::pair<QString, QVariant>>;

void ligaHistorico(TZQuery& z, const QString& Sql, const ParamsHistorico& P) {
  z.SQL.SetText(Sql);
  for (const auto& [nome, valor] : P) {
    TParam* p = z.ParamByName(nome);
    switch (valor.typeId()) {
      case QMetaType::UnknownType: p->Clear(); break;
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

QString txtHistorico(TZQuery& z, const char* c) {
  TField* f = z.FindField(QString::fromLatin1(c));
  return f ? f->AsString() : QString();
}
double numHistorico(TZQuery& z, const char* c) {
  TField* f = z.FindField(QString::fromLatin1(c));
  return f ? f->AsFloat() : 0;
}
// A date column as a QDate, or a null value when empty.
QVariant dataHistorico(TZQuery& z, const char* c) {
  TField* f = z.FindField(QString::fromLatin1(c));
  if (!f || f->IsNull() || f->AsDateTime() <= 0) return QVariant();
  return QVariant(DateToQDate(f->AsDateTime()));
}

// Rows for one work table, written a few hundred at a time in one statement
// each (their order kept), every value bound.
class LoteHistorico {
public:
  LoteHistorico(TZConnection* C, const QString& Tabela, const QStringList& Colunas)
      : c_(C), cabeca_(QStringLiteral("insert into ") + Tabela + QStringLiteral(" (") + Colunas.join(u',') +
                       QStringLiteral(") values ")) {}
  void linha(const QVariantList& Valores) {
    linhas_.append(Valores);
    if (linhas_.size() >= 250) grava();
  }
  void grava() {
    if (linhas_.isEmpty()) return;
    ParametrosSql p;
    const QString sql = cabeca_ + ParametrosLinhas(linhas_, p);
    linhas_.clear();
    ExecutaSqlLancamento(sql, p, c_);
  }

private:
  TZConnection* c_;
  QString cabeca_;
  QList<QVariantList> linhas_;
};

// Numbers compared as the server compares them (the separator is a character
// no key holds).
QString chaveHistorico(const QString& Empresa, const QString& Numero) {
  return ChaveComoBanco(Empresa) + QChar(0x1f) + ChaveComoBanco(Numero);
}

// One receivable as read, its fee applied.
struct ParcelaHistorico {
  QString Forma, Conta;
  QVariant Vencimento, Pagamento;
  double Previsto = 0, Real = 0;
};

// The customer's receivables of one table, read once, in the table's order,
// found by the number of the document they belong to: a row is found under its
// own documento and under every part of it that a "-" ends.
class ParcelasHistorico {
public:
  void carrega(TZConnection* Rede, const QString& Cliente, const QString& Tabela, const char* Ordem,
               QHash<QString, double>& Taxas) {
    TZQuery z(Rede);
    if (!abreHistorico(z, Rede,
                       QStringLiteral("select recno,empresa,documento,Datapagamento,valorreal,formapagamento,"
                                      "clienteconta,datavencimento,valorprevisto,valororiginal from ") +
                           Tabela + QStringLiteral(" where Cliente=:c order by ") + QLatin1String(Ordem) +
                           QStringLiteral(",recno"),
                       {{QStringLiteral("c"), Cliente}}))
      return;
    for (z.First(); !z.Eof(); z.Next()) {
      ParcelaHistorico p;
      p.Forma = txtHistorico(z, "formapagamento");
      p.Conta = txtHistorico(z, "clienteconta");
      p.Vencimento = dataHistorico(z, "datavencimento");
      p.Pagamento = dataHistorico(z, "Datapagamento");
      // The fee of the form of the receivable's company, read once per form and company.
      const QString empresa = txtHistorico(z, "empresa");
      const QString chave = p.Forma + u'\n' + empresa;
      if (!Taxas.contains(chave)) Taxas.insert(chave, TaxaAdministracaoDaForma(Rede, p.Forma, empresa));
      const double taxa = Taxas.value(chave);
      const double original = numHistorico(z, "valororiginal"), real = numHistorico(z, "valorreal");
      const bool realIgualPrevisto = txtHistorico(z, "valorreal") == txtHistorico(z, "valorprevisto");
      // Grossed up at the cent once, as the receipt gives it: 1,24 at 3,5 % is
      // 1,28 (the work table keeps four places: 1,2850 printed 1,29).
      const auto bruto = [&](double Valor) {
        return double(DinheiroDoCalculo(ValorComTaxaDaLinha(taxa, Valor, original, real, realIgualPrevisto)));
      };
      p.Previsto = bruto(numHistorico(z, "valorprevisto"));
      p.Real = p.Pagamento.isValid() ? bruto(real) : 0.0;
      const int i = int(linhas_.size());
      linhas_.push_back(p);
      const QString documento = txtHistorico(z, "documento");
      porNumero_[chaveHistorico(empresa, documento)].append(i);
      for (qsizetype h = documento.indexOf(u'-'); h >= 0; h = documento.indexOf(u'-', h + 1))
        porNumero_[chaveHistorico(empresa, documento.left(h))].append(i);
    }
  }
  // The rows of the document numbered Numero or of its invoice NotaFiscal, in
  // the table's order.
  QList<const ParcelaHistorico*> doDocumento(const QString& Empresa, const QString& Numero,
                                             const QString& NotaFiscal) const {
    QList<int> idx = porNumero_.value(chaveHistorico(Empresa, Numero));
    if (!NotaFiscal.isEmpty()) idx += porNumero_.value(chaveHistorico(Empresa, NotaFiscal));
    std::sort(idx.begin(), idx.end());
    idx.erase(std::unique(idx.begin(), idx.end()), idx.end());
    QList<const ParcelaHistorico*> r;
    for (int i : idx) r.append(&linhas_[size_t(i)]);
    return r;
  }

private:
  std::vector<ParcelaHistorico> linhas_;
  QHash<QString, QList<int>> porNumero_;
};

// The items of the period's documents of one table, read once, by document.
// Text columns come as text, the others (Numericas) as numbers.
QHash<QString, QList<QVariantList>> itensHistorico(TZConnection* Rede, const QString& Sql, const ParamsHistorico& P,
                                                   const QStringList& Colunas, int Textos, bool ComEmpresa) {
  QHash<QString, QList<QVariantList>> r;
  TZQuery d(Rede);
  if (!abreHistorico(d, Rede, Sql, P)) return r;
  for (d.First(); !d.Eof(); d.Next()) {
    QVariantList l;
    for (int j = 0; j < Colunas.size(); ++j) {
      TField* f = d.FindField(Colunas[j]);
      if (j < Textos)
        l << (f ? f->AsString() : QString());
      else
        l << (f ? f->AsFloat() : 0.0);
    }
    r[chaveHistorico(ComEmpresa ? txtHistorico(d, "empresa") : QString(), txtHistorico(d, "numero"))].append(l);
  }
  return r;
}

}  // namespace

QString PadraoParcelasDoDocumento(const QString& Numero) {
  QString n = Numero;
  n.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
  return n + QStringLiteral("-%");
}

bool ParcelaDoDocumentoVida(const QString& Documento, const QString& Numero) {
  return Documento == Numero || Documento.startsWith(Numero + u'-');
}

TabelasHistoricoVida TabelasHistoricoDaMaquina(const SessaoPrograma& Sessao) {
  return {Sessao.TabelaMaquina(QStringLiteral("tempsangria")), Sessao.TabelaMaquina(QStringLiteral("tempmoviment")),
          Sessao.TabelaMaquina(QStringLiteral("tempformapagar")), Sessao.TabelaMaquina(QStringLiteral("tempreceber"))};
}

QString SubtituloHistoricoVida(const QString& Cliente, const QDate& Inicio, const QDate& Fim) {
  return QStringLiteral("(Cliente=") + Cliente + QStringLiteral(")(Venda)(O.S.)(Ped.Cli.)(Data>=") +
         Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(")(Data<=") +
         Fim.toString(QStringLiteral("dd/MM/yyyy")) + u')';
}

TotaisHistoricoVida MontaHistoricoVida(const SessaoPrograma& Sessao, const TabelasHistoricoVida& T, const QString& Cliente, const QDate& Inicio,
                                       const QDate& Fim, const std::function<void(int)>& Etapa,
                                       const std::function<void(int, int)>& Linha) {
  TotaisHistoricoVida tot;
  TZConnection* const rede = Sessao.Rede;
  TZConnection* tmp = EscolheConexao(Sessao.Tmp, Sessao.Rede);
  for (const QString& t : {T.Sangria, T.Moviment, T.FPagar, T.Receber})
    ExecutaSql(QStringLiteral("delete from ") + t, tmp);
  const auto etapa = [&](int e) {
    if (Etapa) Etapa(e);
  };
  const auto linha = [&](int i, int n) {
    if (Linha) Linha(i, n);
  };
  etapa(0);
  // The customer's instalments, read once from each table.
  QHash<QString, double> taxas;
  ParcelasHistorico abertas, arquivadas;
  abertas.carrega(rede, Cliente, QStringLiteral("recpag"), "datavencimento", taxas);
  arquivadas.carrega(rede, Cliente, QStringLiteral("hstconta"), "datapagamento", taxas);

  LoteHistorico sangria(tmp, T.Sangria,
                        {QStringLiteral("documento"), QStringLiteral("notafiscal"), QStringLiteral("cliente"),
                         QStringLiteral("data"), QStringLiteral("acrescimo"), QStringLiteral("descontos"),
                         QStringLiteral("total"), QStringLiteral("vendedor"), QStringLiteral("serie"),
                         QStringLiteral("TotalPagamentosPrevisto"), QStringLiteral("TotalPagamentosRealizado"),
                         QStringLiteral("Empresa")});
  // Every row names its document's company: the history spans the companies
  // of the group, each numbering its own documents, and the report lists under
  // a document the items and instalments of that company's number only.
  LoteHistorico moviment(tmp, T.Moviment,
                         {QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("Documento"),
                          QStringLiteral("QtdeEntrada"), QStringLiteral("ValorEntrada"), QStringLiteral("ValorSaida"),
                          QStringLiteral("Desconto"), QStringLiteral("Acrescimo"), QStringLiteral("Empresa")});
  LoteHistorico receber(tmp, T.Receber,
                        {QStringLiteral("CustoPrincipal"), QStringLiteral("FormaPagamento"),
                         QStringLiteral("ClienteConta"), QStringLiteral("Data"), QStringLiteral("ValorPrevisto"),
                         QStringLiteral("DataPagamento"), QStringLiteral("ValorReal"), QStringLiteral("Empresa")});
  // The sums per form of payment, each form as the database groups it
  // ("CARTAO", "Cartão "), in the order first met.
  GruposComoBanco formas;
  QList<std::pair<double, double>> porForma;

  // The instalments of one document into the work rows; its forecast and
  // received sums, or null values when it has none. Without a number, only
  // documents of kind 0 to 4 and 6 look for them.
  const auto pagamentos = [&](const QString& Numero, const QString& NotaFiscal, const QString& Empresa,
                              const QString& Tipo) -> std::pair<QVariant, QVariant> {
    if (Numero.isEmpty() && (Tipo.size() != 1 || !QStringLiteral("012346").contains(Tipo))) return {};
    QList<const ParcelaHistorico*> ps = abertas.doDocumento(Empresa, Numero, NotaFiscal);
    if (ps.isEmpty()) ps = arquivadas.doDocumento(Empresa, Numero, NotaFiscal);
    if (ps.isEmpty()) return {};
    double previsto = 0, real = 0;
    for (const ParcelaHistorico* p : ps) {
      const int g = formas.Grupo(p->Forma);
      if (g == porForma.size()) porForma.append({0.0, 0.0});
      auto& f = porForma[g];
      f.first += p->Previsto;
      f.second += p->Real;
      previsto += p->Previsto;
      real += p->Real;
      receber.linha({Numero, p->Forma, p->Conta, p->Vencimento, p->Previsto, p->Pagamento, p->Real, Empresa});
    }
    return {previsto, real};
  };

  // Dental budgets (tipo 1) and treatments (tipo 2): one item per tooth-chart row.
  {
    LoteHistorico dentais(tmp, T.Sangria,
                          {QStringLiteral("documento"), QStringLiteral("cliente"), QStringLiteral("data"),
                           QStringLiteral("descontos"), QStringLiteral("total"), QStringLiteral("vendedor"),
                           QStringLiteral("TotalPagamentosPrevisto"), QStringLiteral("TotalPagamentosRealizado"),
                           QStringLiteral("Empresa")});
    const ParamsHistorico periodo = {{QStringLiteral("c"), Cliente}, {QStringLiteral("i"), Inicio},
                                     {QStringLiteral("f"), Fim}};
    QStringList colunas = {QStringLiteral("planosaude"), QStringLiteral("ocorrencia")};
    for (int j = 0; j <= 15; ++j) colunas << QStringLiteral("Dente%1").arg(j);
    colunas << QStringLiteral("desconto") << QStringLiteral("total");
    // A record's lines are those of its company's number: another company of
    // the group numbers its records alike (and may have given the number to
    // another patient). A line written without its company goes with the
    // number as before.
    const auto itens = itensHistorico(
        rede,
        QStringLiteral("select r.empresa,d.numero,d.") + colunas.join(QStringLiteral(",d.")) +
            QStringLiteral(" from radiogdt d join (select distinct empresa,numero from radiog where Cliente=:c and "
                           "Data>=:i and Data<=:f) r on r.numero=d.numero and (d.empresa=r.empresa or "
                           "coalesce(d.empresa,'')='') order by d.recno"),
        periodo, colunas, 18, true);
    TZQuery r(rede);
    abreHistorico(r, rede,
                  QStringLiteral("select tipo,total,numero,cliente,data,descontototal,dentista,empresa from radiog "
                                 "where Cliente=:c and Data>=:i and Data<=:f order by data,numero"),
                  periodo);
    int i = 0;
    const int n = r.RecordCount();
    for (r.First(); !r.Eof(); r.Next()) {
      linha(++i, n);
      const QString tipo = txtHistorico(r, "tipo").trimmed(), numero = txtHistorico(r, "numero"),
                    empresa = txtHistorico(r, "empresa");
      if (tipo == u"1") tot.Orcamentos = tot.Orcamentos + Currency(numHistorico(r, "total"));
      if (tipo == u"2") tot.Tratamentos = tot.Tratamentos + Currency(numHistorico(r, "total"));
      double descontos = numHistorico(r, "descontototal");
      for (const QVariantList& d : itens.value(chaveHistorico(empresa, numero))) {
        const double desconto = d[18].toDouble(), total = d[19].toDouble();
        descontos += desconto;
        int dentes = 0;
        for (int j = 2; j < 18; ++j)
          if (!d[j].toString().trimmed().isEmpty()) ++dentes;
        moviment.linha({d[0], d[1], numero, double(dentes), desconto + total, total, desconto, 0.0, empresa});
      }
      const auto [previsto, real] = pagamentos(numero, QString(), empresa, tipo);
      dentais.linha({numero, txtHistorico(r, "cliente"), dataHistorico(r, "data"), descontos, numHistorico(r, "total"),
                     txtHistorico(r, "dentista"), previsto, real, empresa});
      ++tot.Documentos;
    }
    dentais.grava();
  }
  // The documents, archived and live.
  const std::pair<const char*, const char*> passes[] = {
      {"movihst", "dethst"}, {"oshst", "osdethst"}, {"venda", "vendadet"}, {"os", "osdet"}};
  const QString filtro = QStringLiteral(" where Cliente=:c and (Tipo=1 or Tipo=0 or Tipo=6 or tipo=7) and Data>=:i and "
                                        "Data<=:f");
  int passo = 0;
  for (const auto& [cabecalho, tabelaItens] : passes) {
    etapa(++passo);
    const ParamsHistorico periodo = {{QStringLiteral("c"), Cliente}, {QStringLiteral("i"), Inicio},
                                     {QStringLiteral("f"), Fim}};
    const auto itens = itensHistorico(
        rede,         QStringLiteral("select d.empresa,d.numero,d.codigo,d.descricao,d.qtde,d.precovenda,d.total,d.desconto,"
                       "d.acrescimo from ") +
            QLatin1String(tabelaItens) + QStringLiteral(" d join (select distinct empresa,numero from ") +
            QLatin1String(cabecalho) + filtro +
            // A line removed from the document ("R") was not bought, nor the
            // goods the customer gave back in an exchange ("X", or "[Troca]" in
            // its text): the note and the contract leave them out, and so does
            // the history.
            QStringLiteral(") v on v.empresa=d.empresa and v.numero=d.numero where coalesce(d.tipo,'') not in "
                           "('R','X') and locate('[Troca]',coalesce(d.detalhada,''))=0 order by d.recno"),
        periodo,
        {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("qtde"), QStringLiteral("precovenda"),
         QStringLiteral("total"), QStringLiteral("desconto"), QStringLiteral("acrescimo")},
        2, true);
    TZQuery v(rede);
    abreHistorico(v, rede,
                  QStringLiteral("select * from ") + QLatin1String(cabecalho) + filtro +
                      QStringLiteral(" order by data,numero"),
                  periodo);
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
      double descontos = numHistorico(v, "descontototal"), acrescimos = numHistorico(v, "acrescimototal");
      for (const QVariantList& d : itens.value(chaveHistorico(empresa, numero))) {
        // The item's discount and surcharge are percentages of its price, for
        // every unit the line holds: 10 % on 3 at 50,00 is 15,00, what its
        // total lacks.
        const double preco = d[3].toDouble(), qtde = d[2].toDouble();
        const double desconto = d[5].toDouble() * preco * qtde / 100.0;
        const double acrescimo = d[6].toDouble() * preco * qtde / 100.0;
        descontos += desconto;
        acrescimos += acrescimo;
        moviment.linha({d[0], d[1], numero, d[2], preco, d[4], desconto, acrescimo, empresa});
      }
      const auto [previsto, real] = pagamentos(numero, nf, empresa, tipo);
      sangria.linha({numero, nf, txtHistorico(v, "cliente"), dataHistorico(v, "data"), acrescimos, descontos,
                     double(total), txtHistorico(v, "vendedor"), txtHistorico(v, "serie"), previsto, real, empresa});
      ++tot.Documentos;
    }
  }
  etapa(5);
  sangria.grava();
  moviment.grava();
  receber.grava();
  {
    LoteHistorico fpagar(tmp, T.FPagar,
                         {QStringLiteral("FormaPagamento"), QStringLiteral("Entrada"), QStringLiteral("Saida")});
    double entrada = 0, saida = 0;
    for (int g = 0; g < formas.Tamanho(); ++g) {
      const auto& [e, s] = porForma[g];
      entrada += e;
      saida += s;
      fpagar.linha({formas.Nome(g), e, s});
    }
    fpagar.linha({QStringLiteral("Total Geral"), entrada, saida});
    fpagar.grava();
  }
  etapa(6);
  return tot;
}

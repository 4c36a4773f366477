/*
 * Builds the instalment book from rows of recpag to rows of page slots. A selection function
 * returns SQL text with its bound parameters, LeParcelasCarne runs it into a list of plain values,
 * and the totals, the page table and the flag clearing then work from that list without reading
 * the instalments again. The list therefore shows the moment of reading, and LimpaSinalCarne
 * checks the flag once more in the database before changing it. Filling the pages replaces
 * whatever the page table held.
 */
#include "customers/VidaCarneRegras.h"

#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {
// The position in this array decides the form: FormaDoCarne switches on the index, so a text moved
// or inserted here needs its case numbers changed as well.
const char* const Tipos[] = {"Carnê Formulário Pré-Impresso Padrão Kelvor", "Carnê Formulário Pré-Impresso Configuravel",
                             "Carnê Impressão Completa", "Carnê completo com código de barras do cliente"};
}  // namespace

QStringList TiposCarne() {
  QStringList l;
  for (const char* t : Tipos) l << QString::fromUtf8(t);
  return l;
}

// The text must match a kind exactly. An unknown text gives index -1 and falls to Fixo through the
// default, together with index 0.
FormaCarne FormaDoCarne(const QString& Tipo) {
  switch (TiposCarne().indexOf(Tipo)) {
    case 1: return FormaCarne::Configuravel;
    case 2: return FormaCarne::Completo;
    case 3: return FormaCarne::CodigoBarras;
    default: return FormaCarne::Fixo;
  }
}

bool CarneEscolheImpressora(FormaCarne Forma) { return Forma != FormaCarne::Configuravel; }

QString VendaDoCarne(const QString& Documento) {
  const qsizetype p = Documento.indexOf(QStringLiteral("-F"));
  return p < 0 ? QString() : Documento.left(p);
}

// The date is bound at the start although its condition is appended last, after the optional sale
// clause; the parameters are matched by name, not by place.
ConsultaCarne SelecaoCarneVenda(const QString& Fantasia, const QDate& Emissao, const QString& Venda,
                                const QString& Empresa) {
  ConsultaCarne c;
  c.Sql = QStringLiteral("select * from recpag where Cliente=:c and Tipo=2");
  c.Parametros = {{QStringLiteral("c"), Fantasia}, {QStringLiteral("e"), Emissao}};
  if (!Venda.isEmpty()) {
    // The sale's own documents only: LIKE's wildcards in the number are escaped.
    QString v = Venda;
    // The backslash is doubled first; done later, it would also double the ones put before % and
    // _. Sale "A_1" gives the pattern "A\_1-%", while the equality test takes the number
    // unescaped.
    v.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    c.Sql += QStringLiteral(" and empresa=:empresa and (documento=:v or documento like :p)");
    c.Parametros << ParametroSql{QStringLiteral("empresa"), Empresa} << ParametroSql{QStringLiteral("v"), Venda}
                 << ParametroSql{QStringLiteral("p"), QString(v + QStringLiteral("-%"))};
  }
  // Instalments due on the same day keep the order of their recno, so the pages pair them the same
  // way each time.
  c.Sql += QStringLiteral(" and DataDocumento=:e order by DataVencimento,recno");
  return c;
}

ConsultaCarne SelecaoCarneSinalizado(const QString& Fantasia) {
  // The flag may stand behind the accounts list's grouping mark ("ZC"). Both
  // are capitals compared byte for byte: the table's collation ignores case,
  // and a workstation "zc" stamping its settlement flags nothing.
  return {QStringLiteral("select * from recpag where Cliente=:c and (tipo=2 or tipo=8) and binary Anexado in (:a,:za) "
                         "order by DataVencimento,recno"),
          {{QStringLiteral("c"), Fantasia}, {QStringLiteral("a"), QStringLiteral("C")},
           {QStringLiteral("za"), QStringLiteral("ZC")}}};
}

// A query that does not open gives an empty list, just as one without rows does.
QList<ParcelaCarne> LeParcelasCarne(const ConsultaCarne& C, TZConnection* Rede) {
  QList<ParcelaCarne> l;
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede, C.Sql, C.Parametros)) return l;
  const auto txt = [&q](const char* n) { return q.FieldByName(QLatin1String(n))->AsString(); };
  // An empty date field becomes an invalid QDate, for which JurosDiarioCarne returns 0.
  const auto data = [&q](const char* n) { return q.FieldByName(QLatin1String(n))->Value().toDate(); };
  for (q.First(); !q.Eof(); q.Next()) {
    ParcelaCarne p;
    p.Recno = q.FieldByName(QStringLiteral("recno"))->AsLargeInt();
    p.Empresa = txt("empresa");
    p.Cliente = txt("cliente");
    p.Documento = txt("documento");
    p.Anexado = txt("anexado");
    p.Emissao = data("datadocumento");
    p.Vencimento = data("datavencimento");
    p.Valor = q.FieldByName(QStringLiteral("valorprevisto"))->AsFloat();
    l << p;
  }
  return l;
}

// Document "VN120-F02" looks up sale "VN120" within the instalment's own company. A sale not found
// gives 0, like a document of another kind.
double TotalVendaCarne(const ParcelaCarne& Parcela, TZConnection* Rede) {
  if (!Parcela.Documento.startsWith(QLatin1String("VN")) && !Parcela.Documento.startsWith(QLatin1String("OS")))
    return 0;
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede, QStringLiteral("select total from venda where empresa=:e and numero=:n"),
                              {{QStringLiteral("e"), Parcela.Empresa},
                               {QStringLiteral("n"), VendaDoCarne(Parcela.Documento)}}) ||
      q.Eof())
    return 0;
  return q.FieldByName(QStringLiteral("total"))->AsFloat();
}

QString TabelaImpCarne(const SessaoPrograma& Sessao) { return Sessao.TabelaMaquina(QStringLiteral("impcarne")); }

int PreencheImpCarne(const QList<ParcelaCarne>& Parcelas, const QString& Endereco, double Total,
                     const QString& Tabela, TZConnection* Conexao) {
  return PreencheImpCarne(Parcelas, Endereco, [Total](const ParcelaCarne&) { return Total; }, Tabela, Conexao);
}

int PreencheImpCarne(const QList<ParcelaCarne>& Parcelas, const QString& Endereco,
                     const std::function<double(const ParcelaCarne&)>& Total, const QString& Tabela,
                     TZConnection* Conexao) {
  // Emptied before the list is looked at, so an empty list leaves no pages of an earlier book
  // behind.
  ExecutaSqlLancamento(QStringLiteral("delete from ") + Tabela, {}, Conexao);
  QList<QVariantList> linhas;
  for (qsizetype i = 0; i < Parcelas.size(); i += 2) {
    QVariantList l{QVariant(int(linhas.size() + 1))};
    for (int copia = 0; copia < 4; ++copia) {
      // Slots 0 and 1 take instalment i, slots 2 and 3 the next. With three instalments the second
      // page starts at i = 2 and has k = 2, 2, 3, 3; the last two are past the end.
      const qsizetype k = i + copia / 2;
      if (k >= Parcelas.size()) {
        // Seven nulls stand for the missing slot, so each row keeps 29 values: the page number and
        // four slots of seven.
        for (int c = 0; c < 7; ++c) l << QVariant();
        continue;
      }
      const ParcelaCarne& p = Parcelas[k];
      // The order must follow the column names built below. Total runs once per slot, so twice for
      // each instalment.
      l << p.Cliente << Endereco << p.Emissao << p.Vencimento << p.Documento << Total(p) << p.Valor;
    }
    linhas << l;
  }
  if (linhas.isEmpty()) return 0;
  QStringList colunas{QStringLiteral("recno")};
  for (int n = 1; n <= 4; ++n)
    for (const char* c : {"Cli", "end", "emi", "ven", "doc", "tot", "val"})
      colunas << QLatin1String(c) + QString::number(n);
  ParametrosSql par;
  const QString valores = ParametrosLinhas(linhas, par);
  ExecutaSqlLancamento(QStringLiteral("insert into ") + Tabela + QStringLiteral(" (") + colunas.join(u',') + QStringLiteral(") values ") +
                           valores,
                       par, Conexao);
  return int(linhas.size());
}

double JurosDiarioCarne(double Valor, double JurosMora, const QDate& Vencimento) {
  if (!Vencimento.isValid()) return 0;
  // 300,00 at 3 percent a month gives 0,30 a day when due in April (30 days) and about 0,29032
  // when due in May (31 days).
  return Valor * JurosMora / 100.0 / Vencimento.daysInMonth();
}

QString TextoJurosCarne(double Juros) { return FloatToStrF(Juros, TFloatFormat::ffNumber, 10, 5); }

void LimpaSinalCarne(const QList<ParcelaCarne>& Parcelas, TZConnection* Rede) {
  for (const ParcelaCarne& p : Parcelas) {
    if (p.Anexado != QLatin1String("C") && p.Anexado != QLatin1String("ZC")) continue;
    // Only a flag still there: an instalment another workstation settled since
    // the book read it carries that workstation's stamp, which stays, and so
    // does the accounts list's grouping mark in front of the flag.
    ExecutaSqlLancamento(
        QStringLiteral("update recpag set anexado=if(binary anexado='ZC','Z','') where recno=:r and "
                       "binary anexado in ('C','ZC')"),
        {{QStringLiteral("r"), p.Recno}}, Rede);
    // The mark is dropped from the list even when the update matched no row, because the flag had
    // changed since the reading.
    const QString recno = QString::number(p.Recno);
    if (PosicaoMarca(recno) >= 0) RemoveMarca(recno);
  }
}

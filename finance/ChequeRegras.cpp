/*
 * Keeps, for each bank, where the parts of a cheque are printed, and builds the texts of the
 * cheque and the lines of its copy. The positions live in the bank's row of banco, a Top and a
 * Left column per item. Reading a layout may also store defaults the row lacks, and saving one
 * compares the layout first read, the edited one and the stored one, so that only moved items are
 * written. The check before printing goes from the account to its bank and from there to the
 * layout. Copy lines are read from recpag through S.Rede and go to a work table through S.Tmp.
 */
#include "finance/ChequeRegras.h"

#include "common/core/UntFuncoesGenericas_Numero.h"
#include "app/core/FrmVariaveis.h"
#include "db/ConflitoAlteracao.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprRecibo.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"

namespace {

// Indexed by ItemCheque, so the order must follow that enum. Each name is a column prefix:
// "ChequeDia" stands for ChequeDiaTop and ChequeDiaLeft in banco, and a changed name would miss
// both columns.
const char* const colunasItemCheque[ItensCheque] = {"ChequeValor", "ChequeExtenso", "ChequeExtenso2", "ChequeNominal",
                                                     "ChequeCidade", "ChequeDia",     "ChequeMes",      "ChequeAno"};

// The layout of a bank never laid out.
constexpr PosicaoItem padraoCheque[ItensCheque] = {{14, 516}, {48, 74}, {0, 0},    {98, 26},
                                                   {126, 200}, {126, 406}, {126, 470}, {126, 602}};

// Indexed by month number minus one: March, month 3, is entry 2.
const char* const nomesMesCheque[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

}  // namespace

QString ColunaItemCheque(ItemCheque Item) { return QLatin1String(colunasItemCheque[int(Item)]); }

QStringList BancosCheque(TZConnection* Rede) {
  TZQuery q(Rede);
  AbreConsulta(&q, Rede, QStringLiteral("select descricao from banco order by descricao"));
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
  return r;
}

namespace {
// The layout as stored; with Defaults, the defaults a bank lacks written to its
// row. False when another workstation stored the row between the read and the
// write (the write, conditional, found it no longer lacking them): read again.
bool leLayoutCheque(TZConnection* Rede, const QString& Banco, bool Defaults, LayoutCheque& l) {
  // Cleared first because the caller passes the same object on each try; nothing of a lost try may
  // remain.
  l = {};
  l.Banco = Banco;
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede, QStringLiteral("select * from banco where descricao=:b limit 1"),
                         {{QStringLiteral("b"), Banco}});
  // An unknown bank counts as a finished read, with Achado left false; answering false would only
  // make the caller repeat it.
  if (q.IsEmpty()) return true;
  l.Achado = true;
  // This single column decides for the whole layout: null means the bank was never laid out,
  // whatever its other columns hold.
  const bool semValor = q.FieldByName(QStringLiteral("ChequeValorTop"))->IsNull();
  l.Configurado = !semValor;
  for (int i = 0; i < ItensCheque; ++i) {
    const QString c = QLatin1String(colunasItemCheque[i]);
    l.Posicoes[size_t(i)] = {q.FieldByName(c + QStringLiteral("Top"))->AsInteger(),
                             q.FieldByName(c + QStringLiteral("Left"))->AsInteger()};
  }
  if (TField* a = q.FindField(QStringLiteral("Atualizado")); a && !a->IsNull())
    l.Atualizado = a->Value().toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  // A second words line never placed shows under the first.
  const bool semSegunda = l[ItemCheque::Extenso2].Top == 0;
  // This position is set only in memory, even with Defaults. A second line with Top 0 therefore
  // reads as 70/74 while its columns keep what they hold.
  if (semSegunda) l[ItemCheque::Extenso2] = {70, 74};
  if (!Defaults) return true;
  // Each default only while the row still lacks it: positions another
  // workstation stored meanwhile stay.
  bool mesmo = true;
  // The city is left out of this list and of the update because the step further down gives it its
  // default, also for banks already laid out without one.
  if (semValor) {
    for (ItemCheque i : {ItemCheque::Valor, ItemCheque::Extenso1, ItemCheque::Nominal, ItemCheque::Dia, ItemCheque::Mes,
                         ItemCheque::Ano})
      l[i] = padraoCheque[int(i)];
    mesmo = ExecutaSqlLancamento(
                QStringLiteral("update banco set ChequeValorTop=14,ChequeValorLeft=516,ChequeExtensoTop=48,"
                               "ChequeExtensoLeft=74,ChequeNominalTop=98,ChequeNominalLeft=26,ChequeDiaTop=126,"
                               "ChequeDiaLeft=406,ChequeMesTop=126,ChequeMesLeft=470,ChequeAnoTop=126,"
                               "ChequeAnoLeft=602 where descricao=:b and ChequeValorTop is null"),
                {{QStringLiteral("b"), Banco}}, Rede) > 0;
    l.Configurado = true;
  }
  // Skipped once the first write lost its race, since the whole row is about to be read again. A
  // Top of 0 counts as not placed, the same test the update makes with coalesce.
  if (mesmo && l[ItemCheque::Cidade].Top == 0) {
    l[ItemCheque::Cidade] = {126, 200};
    mesmo = ExecutaSqlLancamento(QStringLiteral("update banco set ChequeCidadeTop=126,ChequeCidadeLeft=200 where "
                                                "descricao=:b and coalesce(ChequeCidadeTop,0)=0"),
                                 {{QStringLiteral("b"), Banco}}, Rede) > 0;
  }
  return mesmo;
}
}  // namespace

// With Defaults this is not a plain read: it may update the bank's row. After a third lost try the
// layout is answered as that last try left it. Callers tell an unknown bank by Achado.
LayoutCheque LeLayoutCheque(TZConnection* Rede, const QString& Banco, bool Defaults) {
  LayoutCheque l;
  // A row stored by another workstation at that moment is read again as it
  // stored it (a few times at most).
  for (int vez = 0; vez < 3 && !leLayoutCheque(Rede, Banco, Defaults, l); ++vez) {
  }
  return l;
}

namespace {
// The layout's columns in banco, by item: its top and its left.
ValoresColunas colunasLayoutCheque(const LayoutCheque& L) {
  // The layout read, the edited one and the stored one all pass through here, so their columns
  // carry the same names in the same order when they are compared.
  ValoresColunas v;
  for (int i = 0; i < ItensCheque; ++i) {
    const QString c = QLatin1String(colunasItemCheque[i]);
    v.append({c + QStringLiteral("Top"), L.Posicoes[size_t(i)].Top});
    v.append({c + QStringLiteral("Left"), L.Posicoes[size_t(i)].Left});
  }
  return v;
}
}  // namespace

// Lido must be the layout as the designer first read it, because a move is recognised by its
// difference from Layout. On a refusal or a database error the answer is false, with the text in
// Erro when the caller gave one.
bool GravaLayoutCheque(const SessaoFinanceiro& S, const LayoutCheque& Layout, const LayoutCheque& Lido, QString* Erro) {
  TZConnection* Rede = S.Rede;
  ConflitosColunas conflitos;
  try {
    ExecutaLancamento(
        [&] {
          // The list lives outside the body, so it is emptied at the start; a body run again would
          // otherwise report the same conflicts twice.
          conflitos.clear();
          // The bank's layout as stored now, held until the commit: only the
          // items this user moved since the designer read it are written, an item
          // another workstation moved meanwhile stays where it put it.
          TZQuery trava(Rede);
          AbreConsultaParametros(&trava, Rede, QStringLiteral("select recno from banco where descricao=:b for update"),
                                 {{QStringLiteral("b"), Layout.Banco}});
          // A bank another workstation deleted meanwhile has no row to take
          // the layout: refused, not told as saved.
          if (trava.IsEmpty())
            throw ERecusaLancamento(QStringLiteral("o banco [") + Layout.Banco +
                                    QStringLiteral("] foi excluído por outra estação."));
          // Read after the row is locked, so no other workstation can change it before the update.
          // Defaults is off, so this read writes nothing of its own.
          const ValoresColunas gravado = colunasLayoutCheque(LeLayoutCheque(Rede, Layout.Banco, false));
          ParametrosSql p{{QStringLiteral("b"), Layout.Banco}};
          const GravacaoDeColunas g = ColunasParaGravar(colunasLayoutCheque(Lido), colunasLayoutCheque(Layout), gravado);
          const QStringList atribui = AtribuicoesDasColunas(g.Colunas, p);
          conflitos = g.Conflitos;
          // With no item to write the list is empty, the comma is dropped and the statement still
          // stands: it then sets only Atualizado.
          ExecutaSqlLancamento(QStringLiteral("update banco set ") + atribui.join(u',') +
                                   (atribui.isEmpty() ? QString() : QStringLiteral(",")) +
                                   QStringLiteral("Atualizado=now() where descricao=:b"),
                               p, Rede);
        },
        Rede);
  } catch (const ERecusaLancamento& e) {
    if (Erro) *Erro = e.mensagem();
    return false;
  } catch (const EDatabaseError& e) {
    if (Erro) *Erro = e.Message();
    return false;
  }
  // Told after the transaction has ended, so the bank's row is not kept locked meanwhile.
  // Conflicts do not make the saving fail: the answer is still true.
  AvisaConflitosAlteracao(nullptr, S.Login.Apelido, QStringLiteral("o lay-out de cheque do banco ") + Layout.Banco,
                          conflitos);
  return true;
}

// An empty answer has two meanings, no such account or an account with no bank named; Existe tells
// them apart.
QString BancoDaConta(TZConnection* Rede, const QString& Conta, bool* Existe) {
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede, QStringLiteral("select nomebanco from conta where clienteconta=:c limit 1"),
                         {{QStringLiteral("c"), Conta}});
  if (Existe) *Existe = !q.IsEmpty();
  return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

// Answers the message for the first check that fails, or an empty text when the cheque may be
// printed.
QString ConfereImpressaoCheque(TZConnection* Rede, const QString& Conta) {
  bool existe = false;
  const QString banco = BancoDaConta(Rede, Conta, &existe);
  if (!existe)
    return QStringLiteral("Conta Bancária [") + Conta +
           QStringLiteral("] não existe. Verifique na tabela de Conta Corrente.");
  // Read without Defaults on purpose: with them a bank never laid out would be given the standard
  // positions here and pass as configured.
  const LayoutCheque l = LeLayoutCheque(Rede, banco, false);
  if (!l.Achado)
    return QStringLiteral("O Banco [") + banco + QStringLiteral("] associado a conta [") + Conta +
           QStringLiteral("] não foi enncontrado na tabela de bancos verifique.");
  if (!l.Configurado)
    return QStringLiteral("O Banco [") + banco +
           QStringLiteral("] não tem configuração definida para impressão de Cheque. Faça a Configuração.");
  return {};
}

// The amount gets two decimals between asterisks, and the words get a run of "x." after them to
// fill the line. An invalid date leaves day, month and year empty, and the month table is then not
// indexed.
TextosCheque MontaTextosCheque(Currency Valor, const QDate& Data) {
  TextosCheque t;
  t.Valor = QStringLiteral("* ") + FormatFloat(QStringLiteral("#,##0.00"), double(Valor)) + QStringLiteral(" *");
  t.Extenso = QStringLiteral("( ") + ValorPorExtenso(double(Valor)) + QStringLiteral(" )") +
              QStringLiteral("x.x.x.x.x.x.x.x.x.x.x.x.x.x.");
  if (Data.isValid()) {
    t.Dia = Data.toString(QStringLiteral("dd"));
    t.Mes = QString::fromUtf8(nomesMesCheque[Data.month() - 1]);
    t.Ano = Data.toString(QStringLiteral("yyyy"));
  }
  return t;
}

// Fills each line with as many whole words as fit; Mede and Largura must use the same unit. With
// Mede counting characters and a width of 10, "cento e vinte reais" gives "cento e", "vinte" and
// "reais", since "cento e vinte" is 13 and "vinte reais" 11. Repeated blanks count as one, and the
// number of lines is not limited.
QStringList QuebraExtensoCheque(const QString& Texto, double Largura, const std::function<double(const QString&)>& Mede) {
  QStringList linhas;
  QString atual;
  for (const QString& p : Texto.split(u' ', Qt::SkipEmptyParts)) {
    const QString tentativa = atual.isEmpty() ? p : atual + u' ' + p;
    if (Mede(tentativa) <= Largura) {
      atual = tentativa;
      continue;
    }
    if (!atual.isEmpty()) linhas << atual;
    atual = p;
    // A word wider than the line is cut where it no longer fits.
    while (Mede(atual) > Largura && atual.size() > 1) {
      // At least one character is taken each time, so the loop ends even when a single one is too
      // wide. With a width of 5 characters, "abcdefghijkl" gives "abcde" and "fghij", and "kl"
      // stays as the start of the next line, where the following word may join it.
      int n = int(atual.size()) - 1;
      while (n > 1 && Mede(atual.left(n)) > Largura) --n;
      linhas << atual.left(n);
      atual = atual.mid(n);
    }
  }
  if (!atual.isEmpty()) linhas << atual;
  return linhas;
}

LinhaCopiaCheque LinhaCopiaDe(const TDataSet& d) {
  // A column the dataset lacks gives an empty text here, so datasets with fewer text columns also
  // serve; the two amounts below are asked for by FieldByName instead.
  const auto f = [&d](const char* n) {
    const TField* c = d.FindField(QLatin1String(n));
    return c ? c->AsString() : QString();
  };
  LinhaCopiaCheque l;
  const double real = d.FieldByName(QStringLiteral("valorreal"))->AsFloat();
  // The amount actually paid wins only when above zero: 148.50 paid on 150.00 foreseen gives
  // 148.50, while 0 paid gives 150.00.
  l.Valor = Currency(real > 0 ? real : d.FieldByName(QStringLiteral("valorprevisto"))->AsFloat());
  l.Historico = f("historico");
  l.Cliente = f("cliente");
  l.Documento = f("documento");
  l.CustoPrincipal = f("custoprincipal");
  l.CustoSecundario = f("custosecundario");
  l.Nf = f("nf");
  l.NumeroDocumento = f("numerodocumento");
  l.ClienteConta = f("clienteconta");
  return l;
}

QList<LinhaCopiaCheque> LinhasCopiaMarcadas(const SessaoFinanceiro& S, const QList<qint64>& Pagos) {
  QList<LinhaCopiaCheque> r;
  for (const qint64 recno : RecnosMarcadosEntre(S, Pagos)) {
    TZQuery q(S.Rede);
    AbreConsultaParametros(&q, S.Rede, QStringLiteral("select * from recpag where recno=:r"),
                           {{QStringLiteral("r"), recno}});
    // A receivable no longer in recpag is left out, so the answer may have fewer lines than there
    // were marks.
    if (q.IsEmpty()) continue;
    r << LinhaCopiaDe(q);
  }
  return r;
}

void GravaLinhasCopia(const SessaoFinanceiro& S, const QList<LinhaCopiaCheque>& Linhas) {
  const QString t = S.TabelaMaquina(QStringLiteral("temprecpag"));
  // The old lines go before the empty check, so an empty list leaves the work table empty rather
  // than with the previous copy.
  ExecutaSqlLancamento(QStringLiteral("delete from ") + t, {}, S.Tmp);
  if (Linhas.isEmpty()) return;
  QList<QVariantList> v;
  // The ten values follow the column order of the insert below, and the closing empty text is
  // endereco. The amount goes to valorprevisto even when it came from valorreal.
  for (const LinhaCopiaCheque& l : Linhas)
    v << QVariantList{double(l.Valor), l.Historico,      l.Cliente, l.Documento, l.CustoPrincipal, l.CustoSecundario,
                      l.Nf,            l.NumeroDocumento, l.ClienteConta, QString()};
  ParametrosSql p;
  const QString valores = ParametrosLinhas(v, p);
  ExecutaSqlLancamento(QStringLiteral("insert into ") + t +
                           QStringLiteral(" (valorprevisto,historico,cliente,documento,custoprincipal,custosecundario,nf,"
                                          "numerodocumento,clienteconta,endereco) values ") +
                           valores,
                       p, S.Tmp);
}

// The texts arrive already formatted and are joined as they are; an empty one still leaves its
// label in the title.
QString TerceiroTituloCopia(const QString& Emissao, const QString& Usuario, const QString& Numero, const QString& Valor,
                            const QString& Conta, const QString& Favorecido) {
  return QStringLiteral("Emissão:") + Emissao + QStringLiteral("  Usuário:") + Usuario +
         QStringLiteral(" Número Cheque:") + Numero + QStringLiteral("  Valor:") + Valor + QStringLiteral("  Conta:") +
         Conta + QStringLiteral("  Favorecido:") + Favorecido;
}

/*
 * Settles a customer's open instalments: works out what a late one costs today, checks what was
 * typed in the panel and posts a full payment, part payment, discount or extension. A BaixaVida
 * carries the state: MontaBaixaVida fills it, AbreBaixaUnica sets the panel's first values, the
 * exit rules change it and ExecutaBaixa judges it again before writing. ExecutaBaixa may come back
 * asking for the remainder's form and date and is then called once more. Its posting locks the
 * instalment and compares it with what was read; logs and receipts follow the commit.
 */
#include "customers/VidaBaixaRegras.h"

#include <QRandomGenerator>
#include <cmath>
#include <exception>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/Dinheiro.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "customers/VidaRecibosRegras.h"
#include "db/CriadorTabelas.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "products/AutorDaSessao.h"

namespace {

const QString kTituloAtencaoBaixa = QStringLiteral("Atenção !!!");
const QString kFormatoDataBaixa = QStringLiteral("dd/MM/yyyy");

// A refusal inside the posting that names what the user must know; the
// posting scope rolls back and passes it on.
class RecusaBaixaVida : public std::exception {
public:
  // utf8_ is made from texto_, which works because members are initialised in the order they are
  // declared.
  explicit RecusaBaixaVida(QString t) : texto_(std::move(t)), utf8_(texto_.toUtf8()) {}
  const char* what() const noexcept override { return utf8_.constData(); }
  const QString& texto() const { return texto_; }

private:
  // Keep texto_ before utf8_. The bytes are a member because what() hands out a pointer into them,
  // which must live as long as the exception.
  QString texto_;
  QByteArray utf8_;
};

// The server's moment is a count of days from 30/12/1899 with the time as its fraction; floor
// drops the time. 45292.75 is 01/01/2024 at 18:00 and gives that day.
QDate diaVidaBaixa(const MomentoServidor& m) { return QDate(1899, 12, 30).addDays(qint64(std::floor(m.Data))); }
// A date typed in the panel: a day's or month's first place left blank (" 5/12/2026",
// "5/12/2026" as the mask hands it over) is that day; anything else typed in part is none.
QDate dataTextoVidaBaixa(const QString& t) { return DataDigitadaDiaMesAno(t); }
QString textoDataVidaBaixa(const QDate& d) { return d.isValid() ? d.toString(kFormatoDataBaixa) : QString(); }
// An invalid date becomes a QVariant without a value, not a text or some default day.
QVariant dataParametroVidaBaixa(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The nickname goes in front of the text, which is why the messages passed here begin with a
// comma.
AvisoBaixa avisoVidaBaixa(const SessaoPrograma& sessao, const QString& texto, const QString& foco,
                          const QString& tipo = QStringLiteral("ERRO"), const QString& titulo = kTituloAtencaoBaixa) {
  return {sessao.Apelido() + texto, titulo, tipo, foco};
}

// A typed amount of money, at most to the cent; NaN when it is no such amount
// (50,255 would reach the till as 50,255 while the panel and the receipt show 50,26).
double valorDigitadoVidaBaixa(const QString& t) {
  // A blank field is 0 and an unreadable one NaN. Callers must test isnan first: any comparison
  // with NaN but != is false, so it would slip past the limits checked later.
  const QString s = t.trimmed();
  if (s.isEmpty()) return 0;
  const NumeroDigitado n = LeNumeroDigitado(s, LimitesNumero{2, 999999999.99, false});
  return n.Valido ? n.Valor : std::nan("");
}

// The percent of the maximum discount: the settings' or the user's, the larger.
double descontoMaximoVidaBaixa(const SessaoPrograma& sessao, TZConnection* rede) {
  // A user without a row, or a query that does not open, counts as 0 and leaves the settings'
  // percent. With 5 in the settings and 10 for the user the limit is 10.
  TZQuery q(rede);
  double usuario = 0;
  if (AbreConsultaParametros(&q, rede, QStringLiteral("select descontopercentual from vendedor where id_vendedor=:i"),
                             {{QStringLiteral("i"), sessao.Login.IdVendedor}}) &&
      !q.Eof())
    usuario = q.FieldByName(QStringLiteral("descontopercentual"))->AsFloat();
  return std::max(double(DescontoMaximo), usuario);
}

}  // namespace

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------

Currency ValorAtualizadoParcela(Currency Valor, const QDate& Vencimento, const QDate& Hoje, const TaxasAtraso& Taxas,
                                int DiasJuros) {
  // Without a rate, without a valid due date, or when due today or later, the value stays as it
  // is.
  if (!(Taxas.Multa > 0 || Taxas.Juros > 0) || !Vencimento.isValid() || Vencimento >= Hoje) return Valor;
  const qint64 dias = Vencimento.daysTo(Hoje);
  // DiasJuros are days of grace, 0 meaning none. They delay the charge and do not shorten it: with
  // 5, an instalment five days late is unchanged, and on the sixth day the interest counts all
  // six.
  if (DiasJuros != 0 && DiasJuros >= dias) return Valor;
  // The fine and the interest each at the cent, as the statement charges them:
  // the remainder, the till and the settled amount are money, never a fraction
  // of a cent (0,0333 % a day for ten days of 100,00 is 0,33).
  return Valor + DinheiroVezes(Valor, Taxas.Multa / 100.0) + DinheiroVezes(Valor, Taxas.Juros / 100.0 * double(dias));
}

// Amounts stay in the panel as text, so what is written here is read back later by
// valorDigitadoVidaBaixa; rounding to the cent first keeps it readable there.
QString TextoValorBaixa(Currency Valor) { return TextoDinheiro(ArredondaDinheiro(Valor)); }

// The parts add up to Valor exactly, because the last one takes what the rounding left: 100,00 in
// three is 33,33, 33,33 and 33,34, and 200,00 in three is 66,67, 66,67 and 66,66. Parcela counts
// from 1.
Currency ParteDoCartao(Currency Valor, int Qtde, int Parcela) {
  if (Qtde <= 1) return Valor;
  const Currency parte = DinheiroVezes(Valor, 1.0 / Qtde);
  return Parcela == Qtde ? Valor - DinheiroVezes(parte, Qtde - 1) : parte;
}

// Cuts at the first "-F": "1234-F02" gives "1234", and a document without that mark comes back
// whole.
QString DocumentoBase(const QString& Documento) {
  const qsizetype p = Documento.indexOf(QLatin1String("-F"));
  return p < 0 ? Documento : Documento.left(p);
}

// Throws instead of returning an empty document, so the posting around it rolls back and
// ExecutaBaixa shows the text as a refusal.
QString DocumentoLivreVida(const QString& Pedido, const QString& Empresa, TZConnection* Rede) {
  const QString livre = DocumentoLivreDaEmpresa(Pedido, Empresa, Rede);
  if (livre.isEmpty())
    throw RecusaBaixaVida(QStringLiteral("não há documento livre nesta empresa para [") + Pedido.left(20) +
                          QStringLiteral("] !!!"));
  return livre;
}

// ---------------------------------------------------------------------------
// Marks
// ---------------------------------------------------------------------------

ParcelaVida ParcelaDoRegistro(const TDataSet& D) {
  // Reads the dataset's current row without moving it. The query must select these eight columns,
  // as the one in LeParcelas does.
  ParcelaVida p;
  p.Recno = D.FieldByName(QStringLiteral("recno"))->AsString().toLongLong();
  p.Empresa = D.FieldByName(QStringLiteral("empresa"))->AsString();
  p.Documento = D.FieldByName(QStringLiteral("documento"))->AsString();
  p.Forma = D.FieldByName(QStringLiteral("formapagamento"))->AsString();
  p.Anexado = D.FieldByName(QStringLiteral("anexado"))->AsString();
  p.Emissao = D.FieldByName(QStringLiteral("datadocumento"))->Value().toDate();
  p.Vencimento = D.FieldByName(QStringLiteral("datavencimento"))->Value().toDate();
  p.Valor = D.FieldByName(QStringLiteral("valorprevisto"))->AsFloat();
  return p;
}

QList<ParcelaVida> LeParcelas(const QStringList& Recnos, TZConnection* Rede) {
  QList<ParcelaVida> r;
  for (const QString& recno : Recnos) {
    TZQuery q(Rede);
    // A recno that is no longer stored is skipped, so the list may be shorter than Recnos, even
    // empty; what remains keeps the order of Recnos.
    if (!AbreConsultaParametros(&q, Rede,
                                QStringLiteral("select recno,empresa,documento,formapagamento,anexado,datadocumento,"
                                               "datavencimento,valorprevisto from recpag where recno=:r"),
                                {{QStringLiteral("r"), recno.toLongLong()}}) ||
        q.Eof())
      continue;
    r << ParcelaDoRegistro(q);
  }
  return r;
}

// A customer that is not found still comes back with its name and company; the grace days and the
// credit limit then keep the defaults of ClienteBaixa.
ClienteBaixa LeClienteBaixa(const QString& Fantasia, TZConnection* Rede, const QString& Empresa) {
  ClienteBaixa c;
  c.Fantasia = Fantasia;
  c.Empresa = Empresa;
  TZQuery q(Rede);
  // Another shop's customer of the trade name (entered first) would give the
  // settlement its grace days.
  if (AbreConsultaParametros(&q, Rede,
                             QStringLiteral("select diasjuros,limitecredito from cliente where fantasia=:f") +
                                 EmpresaPrimeiroSql(),
                             {{QStringLiteral("f"), Fantasia}, {QStringLiteral("empresa"), Empresa}}) &&
      !q.Eof()) {
    c.DiasJuros = int(q.FieldByName(QStringLiteral("diasjuros"))->AsFloat());
    c.LimiteCredito = q.FieldByName(QStringLiteral("limitecredito"))->AsFloat();
  }
  return c;
}

// Reads and gathers, and writes nothing. The panel's own fields, such as the amount and the
// payment date, are left for AbreBaixaUnica.
BaixaVida MontaBaixaVida(const SessaoPrograma& Sessao, const QString& Fantasia, const QStringList& Marcas,
                         const TaxasAtraso& Taxas, const QString& Operador, const QString& Empresa) {
  BaixaVida b;
  b.Sessao = Sessao;
  b.Cliente = LeClienteBaixa(Fantasia, Sessao.Rede, Empresa);
  b.Marcadas = LeParcelas(Marcas, Sessao.Rede);
  b.Taxas = Taxas;
  b.Operador = Operador;
  return b;
}

// What a settlement writes in anexado, composed from the column as stored:
// its own stamp (the workstation, or "D"), behind the accounts list's grouping
// mark ("Z" in front), which is that list's own and stays while the entry is
// marked there. A lower-case stamp held before ("z1") is no mark.
static QString AnexadoDaBaixa(const QString& Carimbo) {
  // Carimbo enters as SQL, not as a value, so callers pass a quoted literal ('D') or a placeholder
  // they bind (:a). For the machine PC1 a grouped row ends up with "ZPC1" and any other with
  // "PC1".
  return QStringLiteral("concat(if(") + ComMarcaAgrupamentoSql() + QStringLiteral(",'Z',''),") + Carimbo + u')';
}

// A mark lives in two places: the marks' list, reached through PosicaoMarca, AdicionaMarca and
// RemoveMarca, and the "C" in the row's anexado. The row is written first, so a posting that
// throws leaves the list as it was.
QString AlternaMarca(const ParcelaVida& Parcela, TZConnection* Rede) {
  const QString recno = QString::number(Parcela.Recno);
  const bool marcada = PosicaoMarca(recno) >= 0;
  bool aberta = false;
  // The flag goes only on an instalment still open, read under lock: one
  // another workstation settled (or deleted) since the list was read keeps the
  // stamp its settlement wrote in anexado.
  ExecutaLancamento(
      [&] {
        TZQuery q(Rede);
        AbreConsultaParametros(&q, Rede,
                               QStringLiteral("select anexado from recpag where recno=:r and (tipo=2 or tipo=8) "
                                              "for update"),
                               {{QStringLiteral("r"), Parcela.Recno}});
        // Assigned in the body and not before it, so a repeated posting decides again from the row
        // as it then stands.
        aberta = !q.IsEmpty();
        if (!aberta) return;
        // The accounts list's grouping mark ("Z" in front) is that list's own
        // and stays; the flag is what follows it.
        const QString lido = q.Fields(0)->AsString();
        // The flag is toggled behind the grouping mark: "" becomes "C", "C" becomes "", "Z"
        // becomes "ZC" and "ZC" becomes "Z".
        const QString grupo = lido.startsWith(u'Z') ? QStringLiteral("Z") : QString();
        const QString resto = lido.mid(grupo.size());
        ExecutaSqlLancamento(QStringLiteral("update recpag set anexado=:a where recno=:r"),
                             {{QStringLiteral("a"), resto == QLatin1String("C") ? grupo : grupo + u'C'},
                              {QStringLiteral("r"), Parcela.Recno}},
                             Rede);
      },
      Rede);
  // Taking a mark off needs no open instalment, so one settled elsewhere can still leave the list;
  // adding one does need it.
  if (marcada) RemoveMarca(recno);
  else if (aberta) AdicionaMarca(recno);
  else
    return QStringLiteral(", a parcela [") + Parcela.Documento +
           QStringLiteral("] foi baixada ou excluída em outra estação: nada foi marcado !!!");
  return {};
}

// Adds the values as stored, without fine or interest. A marked row that no longer exists adds
// nothing, and no marks at all give "0,00".
QString SomaMarca(const QStringList& Marcas, TZConnection* Rede) {
  double soma = 0;
  for (const QString& m : Marcas) {
    TZQuery q(Rede);
    if (AbreConsultaParametros(&q, Rede, QStringLiteral("select valorprevisto from recpag where recno=:r"),
                               {{QStringLiteral("r"), m.toLongLong()}}) &&
        !q.Eof())
      soma += q.FieldByName(QStringLiteral("valorprevisto"))->AsFloat();
  }
  return TextoValorBaixa(soma);
}

QString TabelaMarca(const SessaoPrograma& Sessao) { return Sessao.TabelaMaquina(QStringLiteral("marca")); }

// With nothing marked, the current instalment is marked on the spot, so what follows can work from
// the marks alone. The caller's list is changed as well as the table. One mark gives the single
// panel even when the marked row is not the current one.
DestinoBaixa DestinoDaBaixa(const SessaoPrograma& Sessao, QStringList& Marcas, const ParcelaVida* Atual) {
  if (!Atual) return DestinoBaixa::Nenhum;
  if (Marcas.isEmpty()) {
    const QString recno = QString::number(Atual->Recno);
    Marcas << recno;
    // Written on the connection EscolheConexao picks from the session's two, so a reader of the
    // marks must pick it the same way.
    ExecutaSqlLancamento(QStringLiteral("insert into ") + TabelaMarca(Sessao) + QStringLiteral(" (marca) values (:m)"),
                         {{QStringLiteral("m"), recno}}, EscolheConexao(Sessao.Tmp, Sessao.Rede));
  }
  return Marcas.size() == 1 ? DestinoBaixa::Unica : DestinoBaixa::Multipla;
}

// ---------------------------------------------------------------------------
// The single panel
// ---------------------------------------------------------------------------

QString EmpresaDaBaixa(const BaixaVida& B) { return B.Marcadas.isEmpty() ? QString() : B.Parcela().Empresa; }

// A blank form, an unknown one and a failed query give the same result: Achada false and the
// defaults. Callers that must refuse an unknown form test Achada; the others get by with the
// defaults.
FormaBaixa LeFormaBaixa(const QString& Forma, const QString& Empresa, TZConnection* Rede) {
  FormaBaixa f;
  if (Forma.trimmed().isEmpty()) return f;
  TZQuery q(Rede);
  // The form is looked up for a company: LinhaDaEmpresaSql adds that condition, and empresa is
  // bound for it.
  if (!AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select clienteconta,dias,administracao,qtdediv,p1,p2,p3,p4,p5,p6 "
                                             "from formapag where descricao=:d") +
                                  LinhaDaEmpresaSql(),
                              {{QStringLiteral("d"), Forma.trimmed()}, {QStringLiteral("empresa"), Empresa}}) ||
      q.Eof())
    return f;
  f.Achada = true;
  f.Conta = q.FieldByName(QStringLiteral("clienteconta"))->AsString().trimmed();
  f.Dias = int(q.FieldByName(QStringLiteral("dias"))->AsFloat());
  f.Administracao = q.FieldByName(QStringLiteral("administracao"))->AsFloat();
  f.QtdeDiv = int(q.FieldByName(QStringLiteral("qtdediv"))->AsFloat());
  // The columns p1 to p6 land in Prazos[0] to Prazos[5].
  for (int k = 0; k < 6; ++k) f.Prazos[k] = int(q.FieldByName(QStringLiteral("p%1").arg(k + 1))->AsFloat());
  return f;
}

// Sets the panel's first values from the instalment, so B must hold at least one. A refusal is
// given before anything in B changes.
AvisoBaixa AbreBaixaUnica(BaixaVida& B, const MomentoServidor& Agora) {
  // This account is the one a receipt falls back on when the form of payment names none, so the
  // panel does not open without it.
  if (VendaContaCliente.trimmed().isEmpty())
    return avisoVidaBaixa(B.Sessao,
                          QStringLiteral(", não existe conta corrente definida para onde vai o "
                                         "recebimento, verifique na configuração deste Módulo."),
                          QStringLiteral("DbgCliente"), QStringLiteral("ERRO"), QStringLiteral("Operação Abortada..."));
  const ParcelaVida& p = B.Parcela();
  B.Prorrogacao = false;
  B.Diferenca = false;
  B.Vencimento = textoDataVidaBaixa(p.Vencimento);
  // Kept in B as the reference for the whole panel: the remainder, the caption and the extension
  // are measured against it.
  B.ValorAtualizado = ValorAtualizadoParcela(p.Valor, p.Vencimento, diaVidaBaixa(Agora), B.Taxas, B.Cliente.DiasJuros);
  // Offers the full updated value, so a panel left untouched is a full payment.
  B.ValorPago = TextoValorBaixa(B.ValorAtualizado);
  B.Forma = p.Forma;
  B.FormaDiferenca = p.Forma;
  B.VencimentoDiferenca.clear();
  B.DocumentoPagamento.clear();
  B.Pagamento = Agora.DataTexto;
  B.Desconto = QStringLiteral("0,00");
  return {};
}

// A count already typed closes the field: "3" gives false at once. With a blank, "0" or unreadable
// count the form decides, and it opens the field only when it carries a card fee.
bool QtdeEditavel(const QString& Qtde, const QString& Forma, const QString& Empresa, TZConnection* Rede) {
  bool ok = false;
  if (Qtde.trimmed().toInt(&ok) > 0 && ok) return false;
  return LeFormaBaixa(Forma, Empresa, Rede).Administracao > 0;
}

// A form without a count, or one not found, gives "1", the smallest count ExecutaBaixa accepts.
QString QtdeDaForma(const QString& Forma, const QString& Empresa, TZConnection* Rede) {
  const int q = LeFormaBaixa(Forma, Empresa, Rede).QtdeDiv;
  return QString::number(q > 0 ? q : 1);
}

// A form registered for several companies appears once. The name alone does not say that the form
// exists for the instalment's company, so ExecutaBaixa looks it up again.
QStringList FormasPagamento(TZConnection* Rede) {
  QStringList r;
  TZQuery q(Rede);
  if (AbreConsulta(&q, Rede, QStringLiteral("select distinct descricao from formapag order by descricao")))
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("descricao"))->AsString();
  return r;
}

// Builds the question and changes nothing; on a yes the caller goes on to AceitaProrrogacao.
AvisoBaixa PerguntaProrrogacao(const SessaoPrograma& Sessao) {
  return avisoVidaBaixa(Sessao,
                        QStringLiteral(", você está alterando a data de vencimento isso caracteriza Prorrogação de "
                                       "pagamento, dessa forma a data de pagamento nao pode ser preenchida e o valor "
                                       "pago tambem. Confirma ?"),
                        QString(), QStringLiteral("?"), QStringLiteral("Responda-me"));
}

// The larger of the two keeps an extension from lowering the debt: 100,00 updated to 102,33 gives
// 102,33, and one not late stays at 100,00.
Currency ValorProrrogado(const BaixaVida& B) {
  return std::max(double(B.Parcela().Valor), double(B.ValorAtualizado));
}

// From here ValorPago holds the instalment's new value and not money received. The payment date is
// cleared because ExecutaBaixa takes a filled one as a payment, and no remainder is left to split.
void AceitaProrrogacao(BaixaVida& B) {
  B.Prorrogacao = true;
  B.ValorPago = TextoValorBaixa(ValorProrrogado(B));
  B.Pagamento.clear();
  B.Diferenca = false;
}

QString LegendaDiferenca(const BaixaVida& B) {
  // An amount that cannot be read counts as nothing paid here, so the caption shows the whole
  // updated value instead of NaN.
  const double pago = valorDigitadoVidaBaixa(B.ValorPago);
  return QStringLiteral(" Pagamento da Diferença = ") +
         TextoValorBaixa(double(B.ValorAtualizado) - (std::isnan(pago) ? 0 : pago)) + QStringLiteral(" ");
}

// Decides whether the remainder's group is shown. The 0.00005 absorbs the noise of binary
// fractions, far below a cent. For 100,00 updated to 102,33, paying 60,00 shows it with 42,33
// left; paying 102,33, 0,00 or 101,00 (above the instalment's own value) does not, nor does a gap
// of a single cent.
bool MostraDiferenca(const BaixaVida& B) {
  const double pago = valorDigitadoVidaBaixa(B.ValorPago);
  if (std::isnan(pago) || B.Prorrogacao) return false;
  if (std::abs(pago - double(B.ValorAtualizado)) < 0.00005) return false;
  return pago > 0 && pago < double(B.Parcela().Valor) + 0.00005 &&
         double(B.ValorAtualizado) - pago > 0.01 + 0.00005;
}

AvisoBaixa ValorPagoRecusado(const BaixaVida& B) {
  if (!std::isnan(valorDigitadoVidaBaixa(B.ValorPago))) return {};
  return avisoVidaBaixa(B.Sessao, QStringLiteral(", o valor pago digitado não é um valor (até os centavos) !!!"),
                        QStringLiteral("EdValorReal"));
}

// Runs when the discount field is left and again inside ExecutaBaixa. Running it twice is harmless
// because the amount is worked out from the instalment's value and not from the last ValorPago, so
// the discount is not taken a second time.
AvisoBaixa SaidaDesconto(BaixaVida& B, TZConnection* Rede) {
  const double d = valorDigitadoVidaBaixa(B.Desconto);
  // A refused discount is put back to 0,00, so a second try does not carry the refused amount
  // along.
  const auto recusa = [&](const QString& t) {
    B.Desconto = QStringLiteral("0,00");
    return AvisoBaixa{B.Sessao.Apelido() + t, kvtextos::kAtencao, QStringLiteral("OK"),
                      QStringLiteral("EdBaixaDesconto")};
  };
  if (std::isnan(d)) return recusa(QStringLiteral(", o desconto digitado não é um valor (até os centavos) !!!"));
  // Zero leaves before the rights are looked at, so a user who may not give discounts can still
  // pass through the field.
  if (d == 0) return {};
  if (!B.Sessao.TemDireito(QStringLiteral("vidabaixareceberdesconto")))
    return recusa(QStringLiteral(", usuário não tem direito a conceder desconto !!!"));
  if (d < 0) return recusa(QStringLiteral(", desconto negativo não é permitido !!!"));
  // The limit is read from the database at the moment of the check, after the cheaper tests have
  // passed.
  const double maximo = descontoMaximoVidaBaixa(B.Sessao, Rede);
  if (maximo <= 0)
    return recusa(QStringLiteral(", não foi definido limite de descontos nem na configuração nem no direito do "
                                 "usuário !!!"));
  const double valor = double(B.Parcela().Valor);
  // The percent is taken of the instalment's own value, not the updated one: 100,00 at 10 % allows
  // up to 10,00, and the small margin lets exactly 10,00 through.
  if (d > valor * maximo / 100.0 + 0.00005)
    return recusa(QStringLiteral(", o desconto está maior que o % definido na configuracao / direito do usuário [") +
                  TextoValorBaixa(maximo) +
                  QStringLiteral("%] na configuração nem no direito do usuário !!!"));
  // Replaces whatever was typed as the amount paid. The base is again the instalment's own value:
  // a discount of 10,00 on 100,00 leaves 90,00, also when fine and interest had raised it to
  // 102,33.
  B.ValorPago = TextoValorBaixa(valor - d);
  return {};
}

bool ComDesconto(const BaixaVida& B) {
  // NaN is tested first so that an unreadable discount counts as none.
  const double d = valorDigitadoVidaBaixa(B.Desconto);
  return !std::isnan(d) && d > 0;
}

// ---------------------------------------------------------------------------
// Till movement and locks
// ---------------------------------------------------------------------------

void LancarRecebimento(const SessaoPrograma& Sessao, const QString& Documento, const QString& ClienteTexto,
                       Currency Valor, const QString& Forma, const MomentoServidor& Agora, TZConnection* Rede) {
  // DataHoraTexto is "dd/mm/yyyy hh:mm:ss", so the text from position 11 on is the time. With a
  // random number behind it, it forms the row's documento and tells apart rows written in the same
  // second: 14:05:09 and 4821 give "14:05:094821".
  const QString hora = Agora.DataHoraTexto.mid(11);
  // Runs in the caller's posting, so the till movement is undone together with the settlement when
  // a later statement fails.
  ExecutaSqlLancamento(
      QStringLiteral("insert into caixa (dataemissao,datahoraemissao,empresa,formapagamento,cliente,operador,"
                     "numerocaixa,numerodocumento,documento,vendedor,valor) values (:d,:dh,:e,:f,:c,:o,:n,:nd,:doc,"
                     ":v,:valor)"),
      {{QStringLiteral("d"), diaVidaBaixa(Agora)},
       {QStringLiteral("dh"), QDateTime::fromString(Agora.DataHoraTexto, QStringLiteral("dd/MM/yyyy HH:mm:ss"))},
       {QStringLiteral("e"), EmpresaAtual},
       {QStringLiteral("f"), QString(QStringLiteral("( + ) ") + ClienteTexto).left(80)},
       {QStringLiteral("c"), QStringLiteral("Veltrane")},
       {QStringLiteral("o"), Sessao.Apelido()},
       {QStringLiteral("n"), Sessao.Maquina},
       {QStringLiteral("nd"), Documento},
       {QStringLiteral("doc"), QString(hora + QString::number(QRandomGenerator::global()->bounded(99999)))},
       {QStringLiteral("v"), Forma},
       {QStringLiteral("valor"), double(Valor)}},
      Rede);
}

// Must run first in the posting: the rows stay locked until it ends, so what is checked here still
// holds when the settlement writes. The first instalment that differs throws, which undoes the
// whole posting. DeNovo is the closing phrase that tells the user what to do again.
void TravaParcelasAbertas(const QList<ParcelaVida>& Lidas, const QString& Cliente, TZConnection* Rede,
                          const QString& DeNovo) {
  for (const ParcelaVida& lida : Lidas) {
    TZQuery q(Rede);
    // The comparison with the customer is left to the server, so the column's collation decides
    // about capitals and accents. The coalesce makes a NULL customer count as a different one.
    AbreConsultaParametros(&q, Rede,
                           QStringLiteral("select documento,tipo,valorprevisto,datavencimento,cliente,"
                                          "coalesce(cliente=:c,0) as docliente from recpag where recno=:r for update"),
                           {{QStringLiteral("r"), lida.Recno}, {QStringLiteral("c"), Cliente}});
    const bool achou = !q.Eof();
    const QString tipo = achou ? q.FieldByName(QStringLiteral("tipo"))->AsString().trimmed() : QString();
    // A row that is gone has no document to show, so the message names its recno.
    const QString documento =
        achou ? q.FieldByName(QStringLiteral("documento"))->AsString() : QString::number(lida.Recno);
    // 2 and 8 are the types of an open instalment, the same two AlternaMarca accepts; a settlement
    // writes 4, which fails here.
    if (!achou || (tipo != QLatin1String("2") && tipo != QLatin1String("8")))
      throw RecusaBaixaVida(QStringLiteral("a parcela [") + documento +
                            QStringLiteral("] já foi baixada ou alterada em outra estação; nada foi gravado !!!"));
    // The remainder, the card instalments and the distribution's rows are
    // written to the customer on show: an instalment another workstation passed
    // to another customer (or whose customer it renamed) would be settled here
    // and its new debt charged to a name that no longer owns it. The name is
    // matched as the account's list matches it.
    const QString cliente = q.FieldByName(QStringLiteral("cliente"))->AsString();
    if (q.FieldByName(QStringLiteral("docliente"))->AsInteger() != 1)
      throw RecusaBaixaVida(QStringLiteral("a parcela [") + documento + QStringLiteral("] passou do cliente [") +
                            Cliente + QStringLiteral("] para o cliente [") + cliente +
                            QStringLiteral("] em outra estação; nada foi gravado, ") + DeNovo + QStringLiteral(" !!!"));
    // The settlement was decided on the amount and due date the panel showed:
    // another workstation that changed either since leaves it to be decided
    // again on the new ones.
    const Currency valor = q.FieldByName(QStringLiteral("valorprevisto"))->AsFloat();
    // Both sides are rounded to the cent, so noise in a binary fraction is not taken for a change
    // made elsewhere.
    if (ArredondaDinheiro(valor) != ArredondaDinheiro(lida.Valor))
      throw RecusaBaixaVida(QStringLiteral("o valor da parcela [") + documento +
                            QStringLiteral("] foi alterado em outra estação de R$ ") + TextoValorBaixa(lida.Valor) +
                            QStringLiteral(" para R$ ") + TextoValorBaixa(valor) + QStringLiteral("; nada foi gravado, ") +
                            DeNovo + QStringLiteral(" !!!"));
    const QDate vencimento = q.FieldByName(QStringLiteral("datavencimento"))->Value().toDate();
    // Two missing due dates are equal here, so an instalment without one is not refused by this
    // test.
    if (vencimento != lida.Vencimento)
      throw RecusaBaixaVida(QStringLiteral("o vencimento da parcela [") + documento +
                            QStringLiteral("] foi alterado em outra estação de ") + textoDataVidaBaixa(lida.Vencimento) +
                            QStringLiteral(" para ") + textoDataVidaBaixa(vencimento) + QStringLiteral("; nada foi gravado, ") +
                            DeNovo + QStringLiteral(" !!!"));
  }
}

// ---------------------------------------------------------------------------
// The execution
// ---------------------------------------------------------------------------

namespace {

// The instalment as read again inside the posting.
struct ParcelaRelida {
  // What the rows derived from the instalment copy from it: company, cost centres, history and
  // document. It is taken from the locked row and not from the list on the screen.
  QString Empresa, CustoPrincipal, CustoSecundario, Historico, Documento;
  QDate Vencimento, Emissao;
};

ParcelaRelida releParcelaVida(qint64 recno, TZConnection* rede) {
  ParcelaRelida p;
  TZQuery q(rede);
  AbreConsultaParametros(&q, rede,
                         QStringLiteral("select empresa,custoprincipal,custosecundario,historico,documento,"
                                        "datavencimento,datadocumento from recpag where recno=:r"),
                         {{QStringLiteral("r"), recno}});
  // Blanks when the row does not exist; after TravaParcelasAbertas in the same posting the row is
  // known to be there and locked.
  if (q.Eof()) return p;
  p.Empresa = q.FieldByName(QStringLiteral("empresa"))->AsString();
  p.CustoPrincipal = q.FieldByName(QStringLiteral("custoprincipal"))->AsString();
  p.CustoSecundario = q.FieldByName(QStringLiteral("custosecundario"))->AsString();
  p.Historico = q.FieldByName(QStringLiteral("historico"))->AsString();
  p.Documento = q.FieldByName(QStringLiteral("documento"))->AsString();
  p.Vencimento = q.FieldByName(QStringLiteral("datavencimento"))->Value().toDate();
  p.Emissao = q.FieldByName(QStringLiteral("datadocumento"))->Value().toDate();
  return p;
}

// The card's fee on a received amount, at the cent (none without a fee).
Currency taxaCartaoVidaBaixa(const FormaBaixa& f, Currency pago) {
  // For example 33,33 at 4 % gives 1,33. ExecutaBaixa takes this same amount off the net, so fee
  // and net add up to the payment.
  return f.Administracao > 0 ? DinheiroVezes(pago, f.Administracao / 100.0) : Currency(0);
}

// The card fees of a received amount: one posting per card instalment.
void lancaTaxasVidaBaixa(const BaixaVida& B, const ParcelaRelida& p, const QString& stem, const FormaBaixa& f,
                         int qtde, Currency pago, const QDate& pagamento, const QString& conta,
                         const MomentoServidor& agora) {
  // Nothing is posted when the form has no fee or when no principal card cost is configured.
  if (!(f.Administracao > 0) || CartaoPrincipal.trimmed().isEmpty()) return;
  // The fee is worked out once on the whole payment and then divided, not worked out per part:
  // 100,00 at 4 % in three is 1,33, 1,33 and 1,34, and the sum is the 4,00 charged.
  const Currency taxa = taxaCartaoVidaBaixa(f, pago);
  // Part i falls due i times the form's days after the payment: with 30 days and three parts,
  // after 30, 60 and 90.
  for (int i = 1; i <= qtde; ++i)
    LancaTaxaCartao(B.Sessao, stem, p.Empresa, B.Cliente.Fantasia, B.Forma,
                    textoDataVidaBaixa(pagamento.addDays(f.Dias * i)), conta, ParteDoCartao(taxa, qtde, i), pago,
                    false, agora);
}

void logaNaoImprimiuVidaBaixa(const SessaoPrograma& sessao, const QString& op, const QString& texto) {
  GravaLog(AutorDaSessao(sessao), op, texto);
}

}  // namespace

// Checks first, then posts, then logs and prints. The checks may ask through Pergunta and they
// change B, so the caller should show B's fields again after any return. Desfecho tells the
// outcome: Recusada with a notice, Diferenca when the remainder's data is still needed, or the
// kind of settlement that was stored.
ResultadoBaixa ExecutaBaixa(BaixaVida& B, const PerguntaBaixa& Pergunta, TZConnection* Rede) {
  ResultadoBaixa r;
  // Lets a check refuse in one return; r is captured by reference, so the outcome and the notice
  // are set in the result itself.
  const auto recusa = [&](const AvisoBaixa& a) {
    r.Desfecho = DesfechoBaixa::Recusada;
    r.Aviso = a;
    return r;
  };
  // One reading of the server's clock serves the checks, the rows and the logs, so they agree even
  // when a question keeps the user waiting past midnight.
  const MomentoServidor agora = AgoraServidor(Rede);
  const QDate hoje = diaVidaBaixa(agora);
  // A copy of the instalment as the panel showed it; TravaParcelasAbertas compares the locked row
  // with it.
  const ParcelaVida parcela = B.Parcela();
  // 1, 2: form and count.
  if (B.Forma.trimmed().isEmpty())
    return recusa(avisoVidaBaixa(B.Sessao, QStringLiteral(", a forma de pagamento não pode ficar em branco !!!"),
                                 QStringLiteral("EdForma")));
  // toInt gives 0 for an unreadable text, and qtdeOk covers that case as well. The count later
  // divides the amount, so it has to be at least 1.
  bool qtdeOk = false;
  const int qtde = B.Qtde.trimmed().toInt(&qtdeOk);
  if (!qtdeOk || qtde < 1)
    return recusa(avisoVidaBaixa(B.Sessao,
                                 QStringLiteral(", a quantidade de parcelas tem que ser maior ou igual a 1 !!!"),
                                 QStringLiteral("EdQtde")));
  // 5 (the amounts first: a text that is no amount is refused before any question).
  if (AvisoBaixa a = ValorPagoRecusado(B); !a.vazio()) return recusa(a);
  // The amount is known to be readable from here on, so no NaN reaches the comparisons below.
  const Currency pago = valorDigitadoVidaBaixa(B.ValorPago);
  // 3: more than the instalment's value.
  // (In extension mode the instalment is raised to its updated value.)
  const double previsto = B.Prorrogacao ? double(ValorProrrogado(B)) : double(parcela.Valor);
  // Any answer but "SIM" comes back with an empty text and just the field to focus, since the user
  // has already seen the question.
  if (double(pago) > previsto + 0.00005 &&
      Pergunta(avisoVidaBaixa(
          B.Sessao, QStringLiteral(", o valor que esta sendo pago é maior que o valor previsto. Confirma ?"),
          QStringLiteral("EdValorReal"), QStringLiteral("?"), QStringLiteral("Responda-me"))) != QLatin1String("SIM"))
    return recusa({QString(), QString(), QString(), QStringLiteral("EdValorReal")});
  // An extension moves the due date and takes no payment: the instalment keeps
  // at least its value (with its fine and interest). A smaller amount typed
  // would lower what the customer owes with no payment and no discount right.
  if (B.Prorrogacao && double(pago) < previsto - 0.00005)
    return recusa(avisoVidaBaixa(B.Sessao,
                                 QStringLiteral(", na prorrogação o valor da parcela não pode ficar menor que [") +
                                     TextoValorBaixa(previsto) +
                                     QStringLiteral("]: para receber uma parte desfaça a prorrogação e para abater "
                                                    "use o desconto !!!"),
                                 QStringLiteral("EdValorReal")));
  // 5: the discount's exit rules again.
  if (AvisoBaixa a = SaidaDesconto(B, Rede); !a.vazio()) return recusa(a);
  // Read after SaidaDesconto, which has let the discount pass; it is known to be a number of 0 or
  // more.
  const double desconto = valorDigitadoVidaBaixa(B.Desconto);
  // SaidaDesconto has just rewritten ValorPago, so with a discount the amount read earlier is out
  // of date: 100,00 typed and 10,00 of discount are settled as 90,00.
  const Currency pagoFinal = desconto > 0 ? Currency(valorDigitadoVidaBaixa(B.ValorPago)) : pago;
  // 6: the due date.
  const QDate vencimento = dataTextoVidaBaixa(B.Vencimento);
  const auto dataIncorreta = [&](const QString& rotulo, const QString& foco) {
    return AvisoBaixa{
        B.Sessao.Apelido() + QStringLiteral(" ") + rotulo + QStringLiteral(" está Incorreta, por favor Verifique."),
        kvtextos::kAtencao, QStringLiteral("OK"), foco};
  };
  if (!vencimento.isValid()) return recusa(dataIncorreta(QStringLiteral("a data do Vencimento"), "EdDataVencimento"));
  // 7, 8: the payment date.
  const QDate pagamento = dataTextoVidaBaixa(B.Pagamento);
  // Separates a date left blank from one typed wrongly; pagamento is invalid in both cases.
  const bool comPagamento = !DataNaoDigitada(B.Pagamento);
  if (double(pagoFinal) == 0 && comPagamento)
    return recusa(avisoVidaBaixa(B.Sessao,
                                 QStringLiteral(", a data do pagamento está preenchida então o valor pago não pode "
                                                "ficar zerado !!!"),
                                 QStringLiteral("EdValorReal")));
  // An invalid date passes this test on purpose of its isValid: outside an extension it is refused
  // just below with its own message.
  if (comPagamento && pagamento.isValid() && pagamento > hoje)
    return recusa(avisoVidaBaixa(B.Sessao,
                                 QStringLiteral(", a data do pagamento não pode ser maior que a data de hoje [") +
                                     agora.DataTexto + QStringLiteral("] verifique !!!"),
                                 QStringLiteral("EdDataPagamento")));
  // 9, 10.
  QDate vencimentoResto;
  // An extension takes no payment, so neither the payment date nor the remainder's date is asked
  // of it.
  if (!B.Prorrogacao) {
    if (!pagamento.isValid())
      return recusa(dataIncorreta(QStringLiteral("a data do Pagamento"), QStringLiteral("EdDataPagamento")));
    if (B.Diferenca) {
      vencimentoResto = dataTextoVidaBaixa(B.VencimentoDiferenca);
      if (!vencimentoResto.isValid())
        return recusa(dataIncorreta(QStringLiteral("a data do pagamento da diferença"),
                                    QStringLiteral("EdDataPagamentoDiferenca")));
      // A past date for the remainder is allowed once confirmed, unlike a payment date in the
      // future, which is refused outright.
      if (vencimentoResto < hoje &&
          Pergunta(avisoVidaBaixa(B.Sessao,
                                  QStringLiteral(", a data de pagamento da diferença está menor que a data de hoje "
                                                 "isto está correto ? "),
                                  QStringLiteral("EdDataPagamentoDiferenca"), QStringLiteral("?"),
                                  QStringLiteral("Responda-me"))) != QLatin1String("SIM"))
        return recusa(avisoVidaBaixa(B.Sessao,
                                     QStringLiteral(", a data do pagamento não pode ser menor que a data de hoje !!!"),
                                     QStringLiteral("EdDataPagamentoDiferenca")));
    }
  }
  // 11: a shortfall without the remainder's form and date asks for them. (The
  // remainder becomes a new instalment, so its group is asked for whether or
  // not the instalment is late.)
  const double falta = double(B.ValorAtualizado) - double(pagoFinal);
  // The first call with a shortfall stops here, before anything is written: it sets Diferenca and
  // sends the focus to the remainder's form. The second call finds the flag set and passes. With
  // 102,33 due and 60,00 paid the shortfall is 42,33; one cent is let go.
  if (!B.Prorrogacao && !(desconto > 0) && falta > 0.01 + 0.00005 && !B.Diferenca &&
      B.ValorPago.trimmed() != TextoValorBaixa(B.ValorAtualizado)) {
    B.Diferenca = true;
    r.Desfecho = DesfechoBaixa::Diferenca;
    r.Aviso.Foco = QStringLiteral("DbFormaPagamentoDiferenca");
    return r;
  }
  // Looked up for the instalment's company, because fee, days and account may differ between
  // companies.
  const FormaBaixa forma = LeFormaBaixa(B.Forma, EmpresaDaBaixa(B), Rede);
  if (!forma.Achada)
    return recusa(AvisoBaixa{B.Sessao.Apelido() + QStringLiteral(", Forma de Pagamento [") + B.Forma +
                                 QStringLiteral("] não encontrada !!!"),
                             QStringLiteral("Atenção..."), QStringLiteral("ERRO"), QStringLiteral("EdForma")});
  // The remainder's form is checked before the posting begins, so an unknown one does not cost a
  // rollback.
  const bool parcial = !B.Prorrogacao && !(desconto > 0) && falta > 0.01 + 0.00005;
  if (parcial && LeFormaBaixa(B.FormaDiferenca, EmpresaDaBaixa(B), Rede).Achada == false)
    return recusa(AvisoBaixa{B.Sessao.Apelido() + QStringLiteral(", Forma de Pagamento [") + B.FormaDiferenca +
                                 QStringLiteral("] não encontrada !!!"),
                             QStringLiteral("Atenção..."), QStringLiteral("ERRO"),
                             QStringLiteral("DbFormaPagamentoDiferenca")});
  // 12.
  if (!B.Prorrogacao) B.ValorPago = TextoValorBaixa(pagoFinal);
  r.Pago = pagoFinal;
  // The order decides when several apply: a discount comes before an extension, and both before a
  // part payment. The switches in the posting and after it follow this one value.
  r.Desfecho = desconto > 0       ? DesfechoBaixa::Desconto
               : B.Prorrogacao    ? DesfechoBaixa::Prorrogacao
               : parcial          ? DesfechoBaixa::Parcial
                                  : DesfechoBaixa::Total;
  // The remainder carries the fine and the interest still unpaid, since falta is measured from the
  // updated value.
  r.Resto = parcial ? Currency(falta) : Currency(0);

  const QString doc = parcela.Documento;
  const QString clienteTexto = B.Cliente.Fantasia + QStringLiteral(" (") + doc + QStringLiteral(")");
  // Received less the card's fee, the fee at the cent as its rows post it: the
  // two add up to what the customer paid (33,33 at 4 % is 32,00 and 1,33; the
  // amount cut after the fee gave 31,99 and lost a cent).
  const Currency net = ArredondaDinheiro(pagoFinal) - taxaCartaoVidaBaixa(forma, pagoFinal);
  // Declared outside the posting because the log written after the commit names its company.
  ParcelaRelida relida;
  QString docResto;  // the remainder's document, as the posting named it
  try {
    ExecutaLancamento(
        [&] {
          // Comes before any write: the lock has to be held when the row is read again and when
          // its amounts are replaced.
          TravaParcelasAbertas({parcela}, B.Cliente.Fantasia, Rede);
          relida = releParcelaVida(parcela.Recno, Rede);
          // 13: the till movement of the amount received.
          if (!B.Prorrogacao) LancarRecebimento(B.Sessao, doc, clienteTexto, pagoFinal, B.Forma, agora, Rede);
          // One stamp for all rows this settlement touches.
          const QVariant dh = QDateTime::fromString(agora.DataHoraTexto, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
          switch (r.Desfecho) {
            // The instalment is closed by type 4, with the reduced amount as received. The note
            // goes in front of the history, and the coalesce is needed because concat with a NULL
            // history would give NULL and lose the note.
            case DesfechoBaixa::Desconto:
              ExecutaSqlLancamento(
                  QStringLiteral("update recpag set datapagamento=:dp,valorreal=:v,tipo='4',historico=concat(:h,"
                                 "coalesce(historico,'')),formapagamento=:f where recno=:r"),
                  {{QStringLiteral("dp"), dataParametroVidaBaixa(pagamento)},
                   {QStringLiteral("v"), double(pagoFinal)},
                   {QStringLiteral("h"),
                    QString(QStringLiteral("[ ") + agora.DataHoraTexto + QStringLiteral(" - ") + B.Sessao.Apelido() +
                            QStringLiteral(" ] desconto de R$ ") + TextoValorBaixa(desconto) + QStringLiteral("\r\n"))},
                   {QStringLiteral("f"), B.Forma},
                   {QStringLiteral("r"), parcela.Recno}},
                  Rede);
              break;
            case DesfechoBaixa::Prorrogacao: {
              // The type is left alone, so the instalment stays open with its new due date and
              // value.
              const Currency novo = ValorProrrogado(B);
              // The value is bound twice under two names, v and v2. The 'D' stamp goes just to a
              // row that already holds a received amount different from the new value; other rows
              // keep their anexado.
              ExecutaSqlLancamento(
                  QStringLiteral("update recpag set datavencimento=:dv,formapagamento=:f,valorprevisto=:v,"
                                 "operador=:o,datahoraatualizado=:dh,anexado=if(valorreal>0 and valorreal<>:v2,") +
                      AnexadoDaBaixa(QStringLiteral("'D'")) + QStringLiteral(",anexado) where recno=:r"),
                  {{QStringLiteral("dv"), vencimento},
                   {QStringLiteral("f"), B.Forma},
                   {QStringLiteral("v"), double(novo)},
                   {QStringLiteral("o"), B.Operador},
                   {QStringLiteral("dh"), dh},
                   {QStringLiteral("v2"), double(novo)},
                   {QStringLiteral("r"), parcela.Recno}},
                  Rede);
              // For a form without a card fee a second update follows in the same posting, and
              // where both write a column this one stands. It clears valorreal and takes the
              // amount in the panel: if 110,00 was confirmed over an updated 102,33, the row ends
              // at 110,00.
              if (!(forma.Administracao > 0))
                ExecutaSqlLancamento(
                    QStringLiteral("update recpag set numerodocumento=:nd,clienteconta=:c,datadocumento=:dd,"
                                   "valorprevisto=:v,valorreal=0,anexado=") + AnexadoDaBaixa(QStringLiteral(":a")) +
                        QStringLiteral(",operador=:o,datahoraatualizado=:dh where recno=:r"),
                    {{QStringLiteral("nd"), B.DocumentoPagamento},
                     {QStringLiteral("c"), VendaContaCliente},
                     {QStringLiteral("dd"), hoje},
                     {QStringLiteral("v"), double(pagoFinal)},
                     {QStringLiteral("a"), B.Sessao.Maquina},
                     {QStringLiteral("o"), B.Operador},
                     {QStringLiteral("dh"), dh},
                     {QStringLiteral("r"), parcela.Recno}},
                    Rede);
              break;
            }
            case DesfechoBaixa::Total: {
              // The history gets the day of the settlement behind it; the same text goes to the
              // further card parts.
              const QString historico = relida.Historico + QStringLiteral(" [") + agora.DataTexto + QStringLiteral("]");
              const QString stem = relida.Documento + QStringLiteral("D");
              // Here the form's own account comes first and the general one is the fallback; the
              // part payment below chooses the other way round.
              const QString conta = forma.Conta.isEmpty() ? VendaContaCliente : forma.Conta;
              lancaTaxasVidaBaixa(B, relida, stem, forma, qtde, pagoFinal, pagamento, conta, agora);
              QString docCartao = stem;
              // With this setting on, a card form's further parts get "CC" in place of the first
              // two characters of the stem: "VD1234D" becomes "CC1234D". The fees posted just
              // before keep the plain stem.
              if (forma.Administracao > 0 &&
                  ConfigRedeAtiva(QStringLiteral("vidaclientebaixacartaovalorcheio"), QString(), Rede))
                docCartao = QStringLiteral("CC") + stem.mid(2);
              // The instalment itself becomes the first card part: it receives the first share of
              // the net amount, dated one period after the payment, and closes as type 4. With a
              // count of 1 the share is the whole net.
              ExecutaSqlLancamento(
                  QStringLiteral("update recpag set valorreal=:v,clienteconta=:c,formapagamento=:f,datapagamento=:dp,"
                                 "operador=:o,datahoraatualizado=:dh,numerodocumento=:nd,historico=:h,anexado=") +
                      AnexadoDaBaixa(QStringLiteral(":a")) + QStringLiteral(",tipo='4' where recno=:r"),
                  {{QStringLiteral("v"), double(ParteDoCartao(net, qtde, 1))},
                   {QStringLiteral("c"), conta},
                   {QStringLiteral("f"), B.Forma},
                   {QStringLiteral("dp"), pagamento.addDays(forma.Dias)},
                   {QStringLiteral("o"), B.Operador},
                   {QStringLiteral("dh"), dh},
                   {QStringLiteral("nd"), B.DocumentoPagamento},
                   {QStringLiteral("h"), historico},
                   {QStringLiteral("a"), B.Sessao.Maquina},
                   {QStringLiteral("r"), parcela.Recno}},
                  Rede);
              // Starts at 2 because the existing row is part 1. A net of 96,00 in three at 30 days
              // leaves 32,00 on the instalment at 30 days and adds 32,00 at 60 and at 90.
              for (int i = 2; i <= qtde; ++i) {
                const QDate d = pagamento.addDays(qint64(forma.Dias) * i);
                // These parts are born settled (type 4, received equal to expected). Seventeen
                // characters of the document plus "F" and two digits make at most 20 for a
                // two-digit part, as in "CC1234DF02"; DocumentoLivreVida then finds a document
                // that is free in the company.
                ExecutaSqlLancamento(
                    QStringLiteral("insert into recpag (empresa,custosecundario,custoprincipal,historico,"
                                   "tipolancamento,tipo,documento,datadocumento,formapagamento,cliente,conciliado,"
                                   "datavencimento,valorprevisto,datapagamento,valorreal,operador,datahoraatualizado,"
                                   "clienteconta,anexado) values (:e,:cs,:cp,:h,'NORMAL','4',:doc,:dd,:f,:cli,'NÃO',"
                                   ":dv,:v,:dp,:v2,:o,:dh,:c,:a)"),
                    {{QStringLiteral("e"), relida.Empresa},
                     {QStringLiteral("cs"), relida.CustoSecundario},
                     {QStringLiteral("cp"), relida.CustoPrincipal},
                     {QStringLiteral("h"), historico},
                     {QStringLiteral("doc"),
                      DocumentoLivreVida(docCartao.left(17) + QStringLiteral("F") +
                                             QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                                         relida.Empresa, Rede)},
                     {QStringLiteral("dd"), hoje},
                     {QStringLiteral("f"), B.Forma},
                     {QStringLiteral("cli"), B.Cliente.Fantasia},
                     {QStringLiteral("dv"), d},
                     {QStringLiteral("v"), double(ParteDoCartao(net, qtde, i))},
                     {QStringLiteral("dp"), d},
                     {QStringLiteral("v2"), double(ParteDoCartao(net, qtde, i))},
                     {QStringLiteral("o"), B.Operador},
                     {QStringLiteral("dh"), dh},
                     {QStringLiteral("c"), conta},
                     {QStringLiteral("a"), B.Sessao.Maquina}},
                    Rede);
              }
              break;
            }
            case DesfechoBaixa::Parcial: {
              // The sale's till row of today gives back what this payment brings
              // in as its own row (relative: another till may have changed it).
              // The row is the sale's, of the instalment's company: another
              // company numbers its sales alike.
              TZQuery cx(Rede);
              // Searched by the document without its "-F" ending, among today's rows, the lowest
              // recno first.
              AbreConsultaParametros(&cx, Rede,
                                     QStringLiteral("select recno from caixa where empresa=:e and ") +
                                         CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
                                         QStringLiteral(" and dataemissao=:h order by recno limit 0,1"),
                                     {{QStringLiteral("e"), relida.Empresa},
                                      {QStringLiteral("d"), DocumentoBase(doc)},
                                      {QStringLiteral("h"), hoje}});
              // A sale of another day has no till row today, so nothing is given back and the
              // payment's own row stands alone.
              if (!cx.Eof())
                ExecutaSqlLancamento(QStringLiteral("update caixa set valor=valor-:v where recno=:r"),
                                     {{QStringLiteral("v"), double(pagoFinal)},
                                      {QStringLiteral("r"), cx.FieldByName(QStringLiteral("recno"))->AsString().toLongLong()}},
                                     Rede);
              const QString historico =
                  QStringLiteral("Diferença Doc:") + relida.Documento + QStringLiteral(" [") + agora.DataTexto + u']';
              const QString stem = relida.Documento + QStringLiteral("D");
              const QString conta = VendaContaCliente.trimmed().isEmpty() ? forma.Conta : VendaContaCliente;
              lancaTaxasVidaBaixa(B, relida, stem, forma, qtde, pagoFinal, pagamento, conta, agora);
              // Closes the instalment with the net of what was paid. Unlike a full payment, the
              // amount stays in this one row whatever the count, which here serves just to divide
              // the fees.
              ExecutaSqlLancamento(
                  QStringLiteral("update recpag set valorreal=:v,clienteconta=:c,formapagamento=:f,datapagamento=:dp,"
                                 "numerodocumento=:nd,operador=:o,datahoraatualizado=:dh,anexado=") +
                      AnexadoDaBaixa(QStringLiteral(":a")) + QStringLiteral(",historico=:h,tipo='4' where recno=:r"),
                  {{QStringLiteral("v"), double(net)},
                   {QStringLiteral("c"), conta},
                   {QStringLiteral("f"), B.Forma},
                   {QStringLiteral("dp"), pagamento.addDays(forma.Dias)},
                   {QStringLiteral("nd"), B.DocumentoPagamento},
                   {QStringLiteral("o"), B.Operador},
                   {QStringLiteral("dh"), dh},
                   {QStringLiteral("a"), B.Sessao.Maquina},
                   {QStringLiteral("h"), historico},
                   {QStringLiteral("r"), parcela.Recno}},
                  Rede);
              // The remainder is born open (type 2) with its own form and due date, so it can be
              // settled later like any instalment. In the example of 102,33 with 60,00 paid it is
              // worth 42,33. docResto is set while the values are bound, and a repeated posting
              // sets it anew.
              ExecutaSqlLancamento(
                  QStringLiteral("insert into recpag (empresa,custosecundario,custoprincipal,historico,tipolancamento,"
                                 "tipo,documento,datadocumento,formapagamento,cliente,conciliado,datavencimento,"
                                 "valorprevisto,operador,datahoraatualizado,anexado) values (:e,:cs,:cp,:h,'NORMAL',"
                                 "'2',:doc,:dd,:f,:cli,'NÃO',:dv,:v,:o,:dh,:a)"),
                  {{QStringLiteral("e"), relida.Empresa},
                   {QStringLiteral("cs"), relida.CustoSecundario},
                   {QStringLiteral("cp"), relida.CustoPrincipal},
                   {QStringLiteral("h"), historico},
                   {QStringLiteral("doc"), docResto = DocumentoLivreVida(stem, relida.Empresa, Rede)},
                   {QStringLiteral("dd"), hoje},
                   {QStringLiteral("f"), B.FormaDiferenca},
                   {QStringLiteral("cli"), B.Cliente.Fantasia},
                   {QStringLiteral("dv"), vencimentoResto},
                   {QStringLiteral("v"), falta},
                   {QStringLiteral("o"), B.Operador},
                   {QStringLiteral("dh"), dh},
                   {QStringLiteral("a"), B.Sessao.Maquina}},
                  Rede);
              break;
            }
            default:
              break;
          }
        },
        Rede);
  } catch (const RecusaBaixaVida& e) {
    // This handler must stand before the general one, since the class derives from std::exception.
    // Pago and Resto are already filled at this point although nothing was stored, so a caller has
    // to look at Desfecho before using them.
    return recusa(AvisoBaixa{B.Sessao.Apelido() + QStringLiteral(", ") + e.texto(), kTituloAtencaoBaixa,
                             QStringLiteral("ERRO"), QString()});
  } catch (const std::exception& e) {
    // For any other failure; the driver's text is added behind the assurance that nothing was
    // changed.
    return recusa(AvisoBaixa{B.Sessao.Apelido() + QStringLiteral(", a baixa não foi gravada, nada foi alterado: ") +
                                 QString::fromUtf8(e.what()),
                             kTituloAtencaoBaixa, QStringLiteral("ERRO"), QString()});
  }

  // After the commit: logs, receipt rows, questions and receipts, in order.
  const DadosRecibo recibo = DadosReciboDe(B);
  const QString fantasia = B.Cliente.Fantasia;
  // Turns a plain text into a yes or no; any answer but "SIM" counts as no.
  const auto pergunta = [&](const QString& t) {
    return Pergunta(avisoVidaBaixa(B.Sessao, t, QString(), QStringLiteral("?"), QStringLiteral("Responda-me"))) ==
           QLatin1String("SIM");
  };
  // Built from the texts in B after ValorPago was rewritten, so the log shows the amount that was
  // posted.
  const QString logPagamento = QStringLiteral("Documento ") + doc + QStringLiteral(" Pagamento=") + B.Pagamento +
                               QStringLiteral(" Valor Pago=") + B.ValorPago + QStringLiteral("  Cliente:") + fantasia;
  // Empties the receipt rows before new ones are built, so a receipt does not carry lines of an
  // earlier settlement.
  LimpaReciboVida(B.Sessao);
  const AutorLog autor = AutorDaSessao(B.Sessao);
  switch (r.Desfecho) {
    case DesfechoBaixa::Desconto:
      // The log comes before the question, so the settlement is recorded whatever the user answers
      // about the receipt. A refusal to print gets an entry of its own.
      GravaLog(autor, QStringLiteral("Baixa Pagamento"),
               QStringLiteral("Empresa=") + relida.Empresa + QStringLiteral(" ") + logPagamento +
                   QStringLiteral("\r\n Houve desconto de R$ ") + B.Desconto);
      if (pergunta(QStringLiteral(", Deseja imprimir recibo de pagamento ?  ")))
        ImprimirReciboTotal(recibo, pagoFinal, Pergunta);
      else
        logaNaoImprimiuVidaBaixa(B.Sessao, QStringLiteral("Recibo de pagamento"),
                                 QStringLiteral("Não imprimiu recibo de pagamento do cliente = ") + fantasia +
                                     QStringLiteral(" por desistência do operador"));
      break;
    case DesfechoBaixa::Prorrogacao:
      GravaLog(autor, QStringLiteral("Prorrogação"),
               QStringLiteral("Prorrogado ") + doc + QStringLiteral(" de Vencimento=") +
                   textoDataVidaBaixa(parcela.Vencimento) + QStringLiteral(" para Vencimento=") + B.Vencimento +
                   QStringLiteral("  Cliente:") + fantasia);
      if (pergunta(QStringLiteral(", Deseja imprimir recibo de prorrogação de pagamento ? "))) {
        // The row is built just when the receipt is wanted, with the new due date and not the old
        // one, which the log above has recorded.
        MontaRecPagTp(B.Sessao, doc, parcela.Emissao, vencimento, pagoFinal, QStringLiteral("NORMAL"));
        ImprimirReciboProrrogacaoUnico(recibo, Pergunta);
      } else {
        logaNaoImprimiuVidaBaixa(B.Sessao, QStringLiteral("Prorrogação Impressão"),
                                 QStringLiteral("Não imprimiu recibo de prorrogação do Cliente = ") + fantasia +
                                     QStringLiteral(" por desistência do operador."));
      }
      break;
    case DesfechoBaixa::Total:
      GravaLog(autor, QStringLiteral("Baixa Pagamento"), logPagamento);
      // For a full payment the row is built before the question, so it exists even when the
      // receipt is declined.
      MontaRecPagTp(B.Sessao, doc, parcela.Emissao, parcela.Vencimento, pagoFinal, QStringLiteral("NORMAL"));
      if (pergunta(QStringLiteral(", Deseja imprimir recibo de pagamento ? ")))
        ImprimirReciboTotal(recibo, pagoFinal, Pergunta);
      else
        logaNaoImprimiuVidaBaixa(B.Sessao, QStringLiteral("Prorrogação Impressão"),
                                 QStringLiteral("Não imprimiu recibo de pagamento do cliente = ") + fantasia +
                                     QStringLiteral(" por desistência do operador"));
      break;
    case DesfechoBaixa::Parcial: {
      GravaLog(autor, QStringLiteral("Baixa Pagamento"), logPagamento);
      // The part payment is entered as DISTRIBUIDO, with the instalment's original document and
      // due date.
      MontaRecPagTp(B.Sessao, doc, parcela.Emissao, parcela.Vencimento, pagoFinal, QStringLiteral("DISTRIBUIDO"));
      if (pergunta(QStringLiteral(", Deseja imprimir recibo de pagamento ?  ")))
        ImprimirReciboTotal(recibo, pagoFinal, Pergunta);
      else
        logaNaoImprimiuVidaBaixa(B.Sessao, QStringLiteral("Prorrogação Impressão"),
                                 QStringLiteral("Não imprimiu Recibo de Pagamento do Cliente = ") + fantasia +
                                     QStringLiteral(" por desistência do operador"));
      if (pergunta(QStringLiteral(", Deseja imprimir recibo de prorrogação de pagamento ? "))) {
        // The second receipt is about the new instalment, so it takes the remainder's document,
        // today's issue date and the remainder's due date and value. It is built after the
        // payment's receipt has been dealt with, so that one is printed without this row.
        MontaRecPagTp(B.Sessao, docResto, hoje, vencimentoResto, r.Resto,
                      QStringLiteral("NORMAL"));
        ImprimirReciboProrrogacaoUnico(recibo, Pergunta);
      } else {
        logaNaoImprimiuVidaBaixa(B.Sessao, QStringLiteral("Prorrogação Impressão"),
                                 QStringLiteral("Não imprimiu Recibo de Prorrogação do Cliente = ") + fantasia +
                                     QStringLiteral(" por desistência do operador"));
      }
      break;
    }
    default:
      break;
  }
  // Printing and its answers do not alter the result: the settlement was stored before the first
  // question.
  return r;
}

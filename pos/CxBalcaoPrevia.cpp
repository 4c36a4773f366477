/*
 * Turns a counter sale's totals and typed payment fields into an instalment plan, asking for
 * supervisor releases along the way. The state is held in three places: TPreviaBalcao in memory,
 * the header row in the local database and the plan table in the temporary one. AbrePrevia loads
 * or proposes the payment, the discount and distribution functions adjust it as fields are left,
 * and ConfirmaPrevia checks it, has MontaPlanoBalcao compute the rows and stores them for
 * LePlanoBalcao to read back. Functions that can stop the user return the field to focus, with
 * Nenhum normally meaning go on.
 */
#include "pos/CxBalcaoPrevia.h"

#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/CasasDecimais.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "pos/CxBalcaoPreviaSql.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxSessaoCaixa.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

Currency naoNegativoPrevia(Currency x) { return x > 0 ? x : Currency(); }
// Rounds before comparing, so a residue that rounds to zero does not count as a payment and gets
// neither a check nor a plan row.
bool presentePrevia(Currency v) { return ArredondaDinheiro(v) > 0.001; }
bool naLista(const QString& Lista, const QString& Forma) { return ItemDaListaVirgulas(Lista, Forma); }

// Condicao goes into the SQL as written, so user values must come through V as bound parameters.
// It is the whole where clause, which is why a condition with a bare "or" needs no brackets;
// adding another term here would change that.
bool existeItem(const SessaoCaixa& S, const QString& Condicao, const balcao::Valores& V = {}) {
  return balcao::Existe(balcao::Local(S),
                        QStringLiteral("select recno from ") + balcao::TabelaItens(S) + QStringLiteral(" where ") +
                            Condicao + QStringLiteral(" limit 1"),
                        V);
}
// Goods given back can bring the total to zero or below legitimately, so the checks that refuse a
// zero sale ask this first.
bool temItemDevolvido(const SessaoCaixa& S) { return existeItem(S, QStringLiteral("tipo='D'")); }

// Finds a numbered field by its name: "PreviaQ" with 3 gives PreviaQ3. A name that matches nothing
// gives Nenhum, which callers read as no field to focus.
CampoBalcao campoPrevia(const char* prefixo, int i) {
  const QString nome = QString::fromLatin1(prefixo) + QString::number(i);
  // The scan relies on DEntrada and BtOrcamento enclosing the named fields in the enumeration; a
  // field declared outside that range would not be found.
  for (int c = int(CampoBalcao::DEntrada); c <= int(CampoBalcao::BtOrcamento); ++c)
    if (NomeCampoBalcao(CampoBalcao(c)) == nome) return CampoBalcao(c);
  return CampoBalcao::Nenhum;
}

// A first date as the box shows it, read as every date box is read (a two-digit
// year is 20yy; "5 /01/2027" is no date); a day past the month's end (31/02) is
// lowered until the date exists. Invalid: an invalid QDate.
QDate leData(const QString& Texto) {
  // Only the first ten characters count, so a time after the date is ignored.
  const QString t = Texto.trimmed().left(10);
  QDate d = DataDigitadaDiaMesAno(t);
  bool ok = false;
  // The day is taken only when the slash stands in third place; otherwise dia stays 0 and the
  // lowering loop below does not run.
  const int dia = t.indexOf(u'/') == 2 ? t.left(2).toInt(&ok) : 0;
  // 31/02/2027 is tried as 30, 29 and then 28/02/2027, the first that exists; 31/04 stops at
  // 30/04. Days outside 29 to 31 are never altered, so an impossible 45/01 stays invalid.
  for (int x = dia - 1; !d.isValid() && ok && dia > 28 && dia <= 31 && x >= 28; --x)
    d = DataDigitadaDiaMesAno(QString::number(x) + t.mid(2));
  return d;
}

// The days of instalment i (network ParcelaN; 30 x i when empty or beyond 7).
int diasParcela(const ConfigPreviaBalcao& c, int i) {
  // The bounds protect the array, whose configured entries run from 1 to 7. The ok flag tells a
  // configured 0, which is kept as 0 days, from an empty text, which falls back: instalment 3 with
  // no setting is due after 90 days.
  if (i >= 1 && i <= 7) {
    bool ok = false;
    const int d = c.Parcela[i].trimmed().toInt(&ok);
    if (ok) return d;
  }
  return 30 * i;
}

// Pads to two digits: 1 gives F01 and 12 gives F12.
QString docPrevia(int n) { return u'F' + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Mind the argument order: Valor fills ValorPrevisto, while Previsto fills ValorOriginal, the
// amount shown in the plan's lines. Leaving out Pago makes an open row, because an invalid payment
// date is what marks a row as unpaid.
Parcela linha(const QDate& Vence, Currency Valor, Currency Previsto, const QString& Forma, const QString& Documento,
              const QDate& Pago = {}, Currency ValorPago = 0) {
  Parcela p;
  p.Vencimento = Vence;
  p.ValorPrevisto = Valor;
  p.ValorOriginal = Previsto;
  p.Forma = Forma;
  p.Documento = Documento;
  p.Pagamento = Pago;
  p.ValorReal = ValorPago;
  return p;
}

// The term rule of the instalment table: a non-cash row due later than its
// form's MaxDias after today is refused (told); the form is the note's
// company's (its own row, else the row of no company).
bool prazoAceito(const SessaoCaixa& S, const Parcela& p, const QDate& Hoje) {
  const QString forma = p.Forma.trimmed();
  // Cash is recognised only as the exact capitals "DINHEIRO", the spelling MontaPlanoBalcao
  // writes. Rows with no form or no due date have nothing to measure and pass without a query.
  if (forma.isEmpty() || forma == u"DINHEIRO" || !p.Vencimento.isValid()) return true;
  TZQuery f(balcao::Rede(S));
  balcao::Abre(f, balcao::Rede(S),
               QStringLiteral("select Descricao,MaxDias from formapag where Descricao=:f") + LinhaDaEmpresaSql(),
               {{QStringLiteral("f"), forma}, {QStringLiteral("empresa"), S.Empresa}});
  const int maximo = int(balcao::Num(f, QStringLiteral("maxdias")));
  // An unregistered form, or one whose MaxDias is zero or less, has no limit. With MaxDias 30, a
  // row due 30 days from today passes and one due in 31 is refused.
  if (f.IsEmpty() || maximo <= 0 || Hoje.daysTo(p.Vencimento) <= maximo) return true;
  MostraMensagem(QStringLiteral("A quantidade de Dias pra Receber esta maior que a Definida na Forma de Pagamento [ ") +
                     balcao::Txt(f, QStringLiteral("descricao")) + u'=' + QString::number(maximo) +
                     QStringLiteral(" dia(s) ] Impossível Continuar !!!"),
                 QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
  return false;
}

// Stores one row of the plan in the temporary database. An open row gets null in both
// datapagamento and valorreal, so it cannot be taken for a row paid with an amount of zero.
void gravaParcela(const SessaoCaixa& S, const Parcela& r) {
  const auto valor = [](Currency v) { return QVariant(double(v)); };
  balcao::Executa(
      balcao::Temporaria(S),
      QStringLiteral("insert into ") + balcao::TabelaPlano(S) +
          QStringLiteral(" (datavencimento,valorprevisto,datapagamento,valorreal,formapagamento,documento,"
                         "clienteconta,numerodocumento,historico,taxacartao,valororiginal) values "
                         "(:v,:vp,:p,:vr,:f,:d,'','','',null,:vo)"),
      {{QStringLiteral("v"), r.Vencimento.isValid() ? QVariant(r.Vencimento.toString(Qt::ISODate)) : QVariant()},
       {QStringLiteral("vp"), valor(r.ValorPrevisto)},
       {QStringLiteral("p"), r.Pagamento.isValid() ? QVariant(r.Pagamento.toString(Qt::ISODate)) : QVariant()},
       {QStringLiteral("vr"), r.Pagamento.isValid() ? valor(r.ValorReal) : QVariant()},
       {QStringLiteral("f"), r.Forma},
       {QStringLiteral("d"), r.Documento},
       {QStringLiteral("vo"), valor(r.ValorOriginal)}});
}

int corTema(const SessaoCaixa& S) { return int(S.Aparencia.Cor); }

// The release's text is its detail, which the log writes (a refused attempt
// too); no text is preset for the releaser, so a user who holds the right
// himself is released without the dialog.
bool libera(const SessaoCaixa& S, const QString& Titulo, const QString& Direito, const QString& Texto, int Cor,
            double Valor = 0, QString* Liberador = nullptr) {
  return LiberacaoSupervisor(S, Titulo, Direito, QString(), 0, Cor, Valor, Texto, Liberador);
}

}  // namespace

// These texts are also keys: campoPrevia builds a prefix plus a number and compares it with them.
// Renaming one of the numbered fields here makes that lookup return Nenhum, and the focus after a
// refusal is lost.
QString NomeCampoBalcao(CampoBalcao Campo) {
  switch (Campo) {
    case CampoBalcao::Nenhum: return {};
    case CampoBalcao::DEntrada: return QStringLiteral("DEntrada");
    case CampoBalcao::NumeroBalcao: return QStringLiteral("NumeroBalcao");
    case CampoBalcao::PreviaValor1: return QStringLiteral("PreviaValor1");
    case CampoBalcao::PreviaValor2: return QStringLiteral("PreviaValor2");
    case CampoBalcao::PreviaValor3: return QStringLiteral("PreviaValor3");
    case CampoBalcao::PreviaValor4: return QStringLiteral("PreviaValor4");
    case CampoBalcao::PreviaDescontoPercentual: return QStringLiteral("PreviaDescontoPercentual");
    case CampoBalcao::PreviaDescontoReal: return QStringLiteral("PreviaDescontoReal");
    case CampoBalcao::PreviaForma2: return QStringLiteral("PreviaForma2");
    case CampoBalcao::PreviaForma3: return QStringLiteral("PreviaForma3");
    case CampoBalcao::PreviaForma4: return QStringLiteral("PreviaForma4");
    case CampoBalcao::PreviaData2: return QStringLiteral("PreviaData2");
    case CampoBalcao::PreviaData3: return QStringLiteral("PreviaData3");
    case CampoBalcao::PreviaData4: return QStringLiteral("PreviaData4");
    case CampoBalcao::PreviaQ2: return QStringLiteral("PreviaQ2");
    case CampoBalcao::PreviaQ3: return QStringLiteral("PreviaQ3");
    case CampoBalcao::PreviaQ4: return QStringLiteral("PreviaQ4");
    case CampoBalcao::Pb1: return QStringLiteral("Pb1");
    case CampoBalcao::PreviaObserva: return QStringLiteral("PreviaObserva");
    case CampoBalcao::SigaPrevia: return QStringLiteral("SigaPrevia");
    case CampoBalcao::EnviarCaixa: return QStringLiteral("EnviarCaixa");
    case CampoBalcao::BtOrcamento: return QStringLiteral("BtOrcamento");
  }
  return {};
}

// Gathers in one structure the options the preview needs, from the local configuration row, the
// session's loaded configuration and the network options, so the later functions need only this
// and the sale's state.
ConfigPreviaBalcao LeConfigPreviaBalcao(const SessaoCaixa& S) {
  ConfigPreviaBalcao c;
  c.Sessao = S;
  const ConfiguracaoCaixa& cfg = S.Config;
  TZQuery z(balcao::Local(S));
  balcao::Abre(z, balcao::Local(S), QStringLiteral("select * from ") + S.TabelaConfig + QStringLiteral(" limit 1"));
  c.FormaPagamentoSenha = balcao::Txt(z, QStringLiteral("FormaPagamentoSenha"));
  c.FormaPagamentoPessoaFisica = balcao::Txt(z, QStringLiteral("FormaPagamentoPessoaFisica"));
  c.FormaPagamentoDias = balcao::Txt(z, QStringLiteral("FormaPagamentoDias"));
  c.PerLiberacaoLimiteCredito = balcao::Num(z, QStringLiteral("PerLiberacaoLimiteCredito"));
  // Translates the configured wording into the column to sort by. The comparison is in capitals,
  // accents included; an unknown or empty setting leaves OrdemProdutos empty.
  const QString ordem = balcao::Txt(z, QStringLiteral("OrdemProdutos")).trimmed().toUpper();
  c.OrdemProdutos = ordem == u"CÓDIGO INTERNO"      ? QStringLiteral("codigo")
                    : ordem == u"DESCRIÇÃO"         ? QStringLiteral("descricao")
                    : ordem == u"CÓDIGO DE FÁBRICA" ? QStringLiteral("codigofornecedor")
                                                    : QString();
  // The indexes are the payment field numbers: field 1 is cash, so default forms exist for 2 to 4
  // only.
  c.CaixaForma[2] = cfg.CaixaForma2;
  c.CaixaForma[3] = cfg.CaixaForma3;
  c.CaixaForma[4] = cfg.CaixaForma4;
  // Pointers let the seven separate settings be copied in a loop; the list starts at 0 while
  // Parcela starts at 1, hence the i - 1 below.
  const QString* parcelas[] = {&cfg.Parcela1, &cfg.Parcela2, &cfg.Parcela3, &cfg.Parcela4,
                               &cfg.Parcela5, &cfg.Parcela6, &cfg.Parcela7};
  for (int i = 1; i <= 7; ++i) c.Parcela[i] = *parcelas[i - 1];
  c.DescontoMaximo = cfg.DescontoMaximo;
  // True as soon as one registered form refuses any price type. When no form does,
  // PermiteFormaBalcao can skip reading the form and scanning the items, unless pricing by form is
  // on.
  c.RestricaoPreco =
      balcao::Existe(balcao::Rede(S), QStringLiteral("select descricao from formapag where Avista='N' or "
                                                     "Promocao='N' or Revenda='N' or PromocaoRevenda='N' limit 1"));
  // The network options are read on the session's connection as it opens.
  const auto rede = [&S](const char* Chave) { return ConfigRedeAtiva(QString::fromLatin1(Chave), QString(), S.Rede); };
  c.PromocaoDesconto = cfg.ConfigLocalAtiva(QStringLiteral("PromocaoDesconto"));
  c.EnviarCaixa = cfg.ConfigLocalAtiva(QStringLiteral("enviarcaixa"));
  c.BalcaoSenhaLimite = cfg.ConfigLocalAtiva(QStringLiteral("balcaosenhalimite"));
  c.PagamentoPrecoPercentual = cfg.PagamentoPrecoPercentual;
  c.CaixaDescontoTotalVisivel = cfg.ConfigLocalAtiva(QStringLiteral("caixadescontototalvisivel"));
  c.VendaPedirSenhaLucroAbaixo = rede("vendapedirsenhalucroabaixo");
  c.RecebeVendaFutura = cfg.ConfigLocalAtiva(QStringLiteral("recebevendafutura"));
  c.ConvOrcSemApagar = cfg.ConfigLocalAtiva(QStringLiteral("convorcsemapagar"));
  c.ComissaoProduto = cfg.ComissaoProduto;
  c.EnviarPagamentosAvista = cfg.ConfigLocalAtiva(QStringLiteral("EnviarPagamentosAvista"));
  c.CaixaNumeroEnvelopeObriga = cfg.ConfigLocalAtiva(QStringLiteral("caixanumeroenvelopeobriga"));
  c.EstoqueNegativoOrcamento = rede("estoquenegativoorcamento");
  c.CaixaVendaSemSerial = rede("caixavendasemserial");
  c.BalcaoVerOrcamentoCapturar = cfg.ConfigLocalAtiva(QStringLiteral("BalcaoVerOrcamentoCapturar"));
  c.EnviarCaixaPapel = cfg.EnviarCaixaPapel;
  c.BalcaoPapel = cfg.BalcaoPapel;
  c.TituloBalcao = cfg.titulobalcao;
  c.VendaCustoPrincipal = cfg.VendaCustoPrincipal;
  c.VendaCustoSecundario = cfg.VendaCustoSecundario;
  return c;
}

// With Total 90,00, item discounts of 10,00 and 20,00 of goods given back, this is 70,00 and
// PreviaTotal, which adds the item discounts back, is 80,00.
Currency TPreviaBalcao::TotalDisplay() const { return Totais.Total - Totais.Troca; }
Currency TPreviaBalcao::PreviaTotal() const { return TotalDisplay() + Totais.DescontoItens; }
// The rate the items already carry, on the amount before their discounts: 10,00 taken off with
// 90,00 left is 10 % of 100,00. Goods given back do not enter the base, and an empty sale gives 0
// rather than a division by zero.
double TPreviaBalcao::DescontoConcedido() const {
  const Currency base = Totais.Total + Totais.DescontoItens;
  return base > 0 ? ArredondaDuasCasas(double(Totais.DescontoItens) * 100 / double(base)) : 0;
}
// What has to be paid, from the total that already has the item discounts off. Liquido starts from
// PreviaTotal instead, so the two differ by DescontoItens and must not be exchanged: 90,00 less
// 5,00 and 20,00 given back is 65,00 due, while Liquido is 75,00 when the items carry 10,00.
Currency TPreviaBalcao::Devido() const { return Totais.Total - Valores.Desconto - Totais.Troca; }
Currency TPreviaBalcao::Liquido() const { return PreviaTotal() - Valores.Desconto; }
// Clears what belongs to the note in hand. The totals, the client's credit figures and the
// natural-person flags are not touched, so they have to be refreshed by whoever loads the next
// sale.
void TPreviaBalcao::Limpa() {
  Valores = ValoresPagamento();
  Cheque.clear();
  Observacoes.clear();
  DescontoPercentual = 0;
  TipoVenda.clear();
  Plano.clear();
  Confirmada = false;
  NumeroEmMaos.clear();
  NumeroDigitado.clear();
}

// Cheque is the working copy of the header's Doc; GravaPreviaCabecalho puts it back, so a change
// to the cheque must be made in Cheque, not in Valores.Doc.
void LePreviaCabecalho(const SessaoCaixa& S, TPreviaBalcao& Previa) {
  Previa.Valores = LeValoresCabecalho(S);
  Previa.Cheque = Previa.Valores.Doc;
  TZQuery z(balcao::Local(S));
  balcao::Abre(
      z, balcao::Local(S),
      QStringLiteral("select observacoes,tipovenda from ") + balcao::TabelaCabecalho(S) + QStringLiteral(" limit 1"));
  Previa.Observacoes = balcao::Txt(z, QStringLiteral("observacoes"));
  Previa.TipoVenda = balcao::Txt(z, QStringLiteral("tipovenda"));
}

void GravaPreviaCabecalho(const SessaoCaixa& S, const TPreviaBalcao& Previa) {
  // Works on a copy so that Cheque can travel as Doc without changing the caller's Valores. The
  // update has no where clause: the header table is treated as holding a single row.
  ValoresPagamento v = Previa.Valores;
  v.Doc = Previa.Cheque;
  GravaValoresCabecalho(S, v);
  balcao::Executa(balcao::Local(S),
                  QStringLiteral("update ") + balcao::TabelaCabecalho(S) + QStringLiteral(" set observacoes=:o"),
                  {{QStringLiteral("o"), Previa.Observacoes}});
}

// Without a client only the low-profit test is affected, since that is the one place the name is
// used.
CampoBalcao AbrePrevia(TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, const QDate& Hoje) {
  return AbrePrevia(Previa, Config, Hoje, QString());
}

CampoBalcao AbrePrevia(TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, const QDate& Hoje,
                       const QString& Cliente) {
  const SessaoCaixa& S = Config.Sessao;
  // Only an exact zero is refused, and not when goods were given back: an exchange of equal value
  // must still reach the preview.
  if (ArredondaDinheiro(Previa.TotalDisplay()) == 0 && !temItemDevolvido(S)) {
    balcao::Mensagem(S, QStringLiteral(", O total a pagar está zerado!!!  Verifique Por Favor."));
    return CampoBalcao::DEntrada;
  }
  TestaLucroPrevia(Config, Cliente);
  const QString hoje = Hoje.toString(kFormatoData);
  const Currency descontoAntes = LeValoresCabecalho(S).Desconto;
  LePreviaCabecalho(S, Previa);
  // A reference into Previa, taken after the header was read, so the changes below are what
  // GravaPreviaCabecalho stores.
  ValoresPagamento& v = Previa.Valores;
  // A header with a sale type keeps its amounts, and only the gaps are filled: a missing form, an
  // unreadable date, an instalment count below 1. Without one, the payment is proposed from
  // scratch.
  if (!Previa.TipoVenda.trimmed().isEmpty()) {
    for (int k = 2; k <= 4; ++k) {
      if (v.Forma[k].isEmpty()) v.Forma[k] = Config.CaixaForma[k];
      if (!leData(v.Contagem[k]).isValid()) v.Contagem[k] = hoje;
      if (v.Parcelas[k] < 1) v.Parcelas[k] = 1;
    }
  } else {
    // The discount the header holds (a captured quotation's, one typed at an
    // earlier preview of this note) stays with the cash it leaves to pay, so
    // that the proposal covers the note; one that takes the whole amount (its
    // items since taken off) is dropped, and cash is the whole amount.
    const Currency devido = Previa.Totais.Total - Previa.Totais.Troca;
    // With 100,00 sold and 20,00 given back, 80,00 is due: a held discount of 30,00 leaves 50,00
    // in cash, while one of 80,00 is dropped and cash becomes 80,00. The comparison is strict so
    // that the proposal never comes to nothing through the discount.
    v.Desconto = descontoAntes > Currency() && descontoAntes < devido ? descontoAntes : Currency();
    v.Pagamento[1] = devido - v.Desconto;
    for (int k = 2; k <= 4; ++k) {
      v.Pagamento[k] = 0;
      v.Contagem[k] = hoje;
      v.Forma[k] = Config.CaixaForma[k];
    }
    Previa.DescontoPercentual = 0;
    // An empty or non-numeric setting gives 0 here, which the plan skips as a blank day; the
    // 30-day fallback of diasParcela does not apply to these fields.
    for (int i = 1; i <= 6; ++i) v.P[i] = Config.Parcela[i].trimmed().toInt();
    Previa.Observacoes.clear();
  }
  for (int k = 2; k <= 4; ++k) v.Parcelas[k] = Previa.TipoVenda.trimmed().isEmpty() ? 1 : v.Parcelas[k];
  v.Banco.clear();
  v.Agencia.clear();
  v.NumeroCartao.clear();
  // Has to come before the save, which writes Cheque as the header's Doc; cleared later, the old
  // document would remain stored.
  Previa.Cheque.clear();
  GravaPreviaCabecalho(S, Previa);
  // The plan lines and the confirmation belonged to the earlier amounts, so reopening always
  // requires a new ConfirmaPrevia. The plan table itself is emptied there, not here.
  Previa.Plano.clear();
  Previa.NumeroDigitado.clear();
  Previa.Confirmada = false;
  v.DiasVisiveis = false;
  return CampoBalcao::Nenhum;
}

void TestaLucroPrevia(const ConfigPreviaBalcao& Config, const QString& Cliente) {
  const SessaoCaixa& S = Config.Sessao;
  if (Config.VendaPedirSenhaLucroAbaixo) TestaLucroBaixo(S, Cliente, QStringLiteral("itbalcao"), S.Empresa);
}

// Cash takes whatever the discount, the goods given back and forms 2 to 4 leave: 100,00 less 10,00
// of discount and 30,00 on form 2 proposes 60,00. When the others already cover the sale it is 0,
// never negative. The confirmation falls because the amounts have changed.
void PropoeDinheiro(TPreviaBalcao& Previa) {
  ValoresPagamento& v = Previa.Valores;
  v.Pagamento[1] = naoNegativoPrevia(ArredondaDinheiro(Previa.Totais.Total) - v.Desconto - Previa.Totais.Troca -
                                     v.Pagamento[2] - v.Pagamento[3] - v.Pagamento[4]);
  Previa.Confirmada = false;
}

void DistribuiPagamento(TPreviaBalcao& Previa, int Campo) {
  // Field 4 has no field after it to receive a remainder, and Campo + 1 indexes the payments at
  // the end, so only 1 to 3 are accepted.
  if (Campo < 1 || Campo > 3) return;
  Currency* p = Previa.Valores.Pagamento;
  const Currency a = ArredondaDinheiro(Previa.Totais.Total) - Previa.Valores.Desconto - Previa.Totais.Troca;
  // Sets field i to the due amount less the other three. It reads the current values, so each call
  // sees what the calls before it changed.
  const auto resto = [&](int i) {
    Currency s = a;
    for (int k = 1; k <= 4; ++k)
      if (k != i) s -= p[k];
    p[i] = naoNegativoPrevia(s);
  };
  // The fields after the one left, in turn, wrapping round to cash.
  for (int passo = 1; passo <= 3; ++passo) {
    // Leaving field 1 visits 2, 3, 4; leaving 2 visits 3, 4, 1; leaving 3 visits 4, 1, 2. The
    // field just typed is never recalculated. With 100,00 due, cash 60,00 and 50,00 typed in field
    // 2, field 3 would be -10,00 and becomes 0, field 4 is 0 and cash falls to 50,00.
    const int i = (Campo + passo - 1) % 4 + 1;
    resto(i);
  }
  if (p[Campo + 1] < 0.001) p[Campo + 1] = 0;
}

// Only form 2 can be paid on individually typed days, which is why MontaPlanoBalcao looks at
// DiasVisiveis for k = 2 alone.
bool MostraDiasPrevia(const TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config) {
  const ValoresPagamento& v = Previa.Valores;
  return naLista(Config.FormaPagamentoDias, v.Forma[2]) && v.Pagamento[2] > 0;
}

CampoBalcao DescontoPercentualPrevia(TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, double Percentual,
                                     const QString& Cliente) {
  const SessaoCaixa& S = Config.Sessao;
  // The rate is rounded first, so the limit test, the text of the release and the money all use
  // the same figure.
  const double pct = ArredondaDuasCasas(Percentual);
  Previa.DescontoPercentual = pct;
  // The rate falls on the amount before the item discounts: 5 % of a PreviaTotal of 200,00 is
  // 10,00. It is kept as a step of its own because above the maximum it may run only after the
  // release.
  const auto aplica = [&] { Previa.Valores.Desconto = DinheiroVezes(Previa.PreviaTotal(), pct / 100); };
  // On the rates' places: the items' 4 % and 0,56 % more are a maximum of 4,56.
  if (Config.DescontoMaximo > 0 &&
      ComparaNasCasas(Previa.DescontoConcedido() + pct, Config.DescontoMaximo, CasasPercentual) > 0) {
    if (!libera(S, QStringLiteral("Liberação de Desconto"), QStringLiteral("CaixaDesconto"),
                QStringLiteral("Desconto no Total Balcão superior ao Configurado o Cliente(a) ") + Cliente +
                    QStringLiteral(" Desconto de ") + FormatFloat(QStringLiteral("0.00"), pct) +
                    QStringLiteral("% sobre Total Venda:") + TextoDinheiro(Previa.PreviaTotal()),
                corTema(S), pct)) {
      Previa.Plano.clear();
      Previa.DescontoPercentual = 0;
      return CampoBalcao::PreviaDescontoPercentual;
    }
    aplica();
    GravaPreviaCabecalho(S, Previa);
    // Sends the user on to the money field with DescontoPercentual still set, which is how
    // DescontoRealPrevia knows this discount has already been released.
    return CampoBalcao::PreviaDescontoReal;
  }
  aplica();
  GravaPreviaCabecalho(S, Previa);
  return CampoBalcao::Nenhum;
}

CampoBalcao DescontoRealPrevia(TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, Currency Desconto,
                               const QString& Cliente) {
  const SessaoCaixa& S = Config.Sessao;
  Previa.Valores.Desconto = ArredondaDinheiro(Desconto);
  const Currency total = Previa.PreviaTotal();
  // The percentage stands for the discount only while the money is what it
  // gives (a percentage released goes on to this field and is not asked again);
  // money typed over it is a discount of its own, measured against the maximum:
  // 5 % typed, then 50,00 of 100,00, is 50 %.
  if (Previa.DescontoPercentual != 0 &&
      Previa.Valores.Desconto != DinheiroVezes(total, Previa.DescontoPercentual / 100))
    Previa.DescontoPercentual = 0;
  // A total of zero or less gives a rate of 0, avoiding the division; such a sale is then judged
  // by the Liquido test further down.
  const double pct = total > 0 ? ArredondaValor(double(Previa.Valores.Desconto) * 100 / double(total), 3) : 0;
  // A percentage still set means the money matches a rate already dealt with: 5 % released on
  // 100,00 arrives as 5,00 and is not asked again. At 0 the money stands alone and needs its own
  // release when above the maximum.
  if (Config.DescontoMaximo > 0 && pct > Config.DescontoMaximo && Previa.DescontoPercentual == 0) {
    // Recorded before asking, so that after a release, leaving the field again with the same
    // money, such as 50,00 of 100,00, finds 50 % matching and does not ask twice.
    Previa.DescontoPercentual = pct;
    if (!libera(S, QStringLiteral("Liberação de Desconto"), QStringLiteral("CaixaDesconto"),
                QStringLiteral("Desconto no Total Balcão superior ao Configurado o Cliente(a) ") + Cliente +
                    QStringLiteral(" Desconto de ") + S.Config.SimboloMoeda + u' ' +
                    TextoDinheiro(Previa.Valores.Desconto) +
                    QStringLiteral(" sobre Total Venda:") + TextoDinheiro(Previa.PreviaTotal()),
                corTema(S), pct)) {
      Previa.Plano.clear();
      Previa.Valores.Desconto = 0;
      GravaPreviaCabecalho(S, Previa);
      return CampoBalcao::PreviaDescontoReal;
    }
    GravaPreviaCabecalho(S, Previa);
    return CampoBalcao::PreviaValor1;
  }
  if (Previa.DescontoPercentual == 0) Previa.DescontoPercentual = pct;
  // A discount equal to the whole amount is refused too, since it leaves 0 to pay. With goods
  // given back a result of zero or less can be right, so it passes.
  if (Previa.Liquido() <= 0 && !temItemDevolvido(S)) {
    balcao::Mensagem(S, QStringLiteral(", O desconto oferecido é maior que o valor da compra. Verifique !!!"),
                     QStringLiteral("Dados Incorretos"), QStringLiteral("Ok"));
    Previa.DescontoPercentual = 0;
    Previa.Valores.Desconto = 0;
    GravaPreviaCabecalho(S, Previa);
    return CampoBalcao::PreviaDescontoPercentual;
  }
  GravaPreviaCabecalho(S, Previa);
  return CampoBalcao::Nenhum;
}

CampoBalcao PermiteFormaBalcao(const QString& Forma, const ConfigPreviaBalcao& Config) {
  // Both rules are read from the configuration, so a shop that uses neither pays no query for each
  // form checked.
  if (!Config.RestricaoPreco && !Config.PagamentoPrecoPercentual) return CampoBalcao::Nenhum;
  const SessaoCaixa& S = Config.Sessao;
  const FormaPagamentoDados f = LeFormaPagamento(S, Forma);
  // A form that is not registered has no restrictions to apply; a missing name is dealt with by
  // ConfirmaPrevia.
  if (!f.Existe) return CampoBalcao::Nenhum;
  const QString titulo = QStringLiteral("Operação Incorreta");
  if (Config.RestricaoPreco) {
    // Pairs each flag of the form with the items it forbids and the name shown to the user. A form
    // with Revenda='N' is refused as soon as one item has TipoPreco='R'. The plain sale price may
    // be stored as empty, a blank or null, so all three are tested.
    const struct {
      QString flag, condicao, nome;
    } tipos[] = {
        {f.Avista, QStringLiteral("(TipoPreco='' or TipoPreco=' ' or TipoPreco is null)"), S.Config.NomePrecoVenda},
        {f.Promocao, QStringLiteral("TipoPreco='P'"), S.Config.NomePrecoPromocao},
        {f.Revenda, QStringLiteral("TipoPreco='R'"), S.Config.NomePrecoRevenda},
        {f.PromocaoRevenda, QStringLiteral("TipoPreco='M'"), S.Config.NomePrecoPromocaoRevenda},
    };
    for (const auto& t : tipos)
      if (t.flag.toUpper() == u"N" && existeItem(S, t.condicao)) {
        balcao::Mensagem(S, QStringLiteral(", a Forma de Pagamento [") + Forma +
                             QStringLiteral("] não esta liberada para Preços de [") + t.nome +
                             QStringLiteral("] e existem produto(s) na venda com este tipo de Preço !!!"),
                         titulo);
        return CampoBalcao::PreviaValor1;
      }
  }
  if (Config.PagamentoPrecoPercentual) {
    const balcao::Valores v{{QStringLiteral("f"), Forma}};
    // With prices set by form of payment, at least one item must carry this form, and the query
    // below then requires that no item carries another. Two different registered forms therefore
    // cannot both pass in the same sale.
    if (!existeItem(S, QStringLiteral("FormaPagamento=:f"), v)) {
      balcao::Mensagem(S, QStringLiteral(", a Forma de Pagamento [") + Forma +
                           QStringLiteral("] não foi encontrada em Nenhum dos Produtos da Venda !!!"),
                       titulo);
      return CampoBalcao::PreviaValor1;
    }
    // An item priced without a form of payment is another form too: its price
    // is not the one of this form.
    TZQuery outro(balcao::Local(S));
    balcao::Abre(outro, balcao::Local(S),
                 QStringLiteral("select FormaPagamento,descricao from ") + balcao::TabelaItens(S) +
                     QStringLiteral(" where coalesce(FormaPagamento,'')<>:f limit 1"),
                 v);
    if (!outro.IsEmpty()) {
      balcao::Mensagem(S,
          QStringLiteral(", a Forma de Pagamento [") + balcao::Txt(outro, QStringLiteral("formapagamento")) +
              QStringLiteral("] foi encontrada no produto [") + balcao::Txt(outro, QStringLiteral("descricao")) +
              QStringLiteral("] só é possível uma única Forma de Pagamento nos Produtos !!!"),
          titulo);
      return CampoBalcao::PreviaValor1;
    }
  }
  return CampoBalcao::Nenhum;
}

// Checks one payment against the client's credit in two steps: a ceiling that no password lifts,
// then the plain limit, which a supervisor can release. Valor is a local copy, so the amounts
// added to it do not reach the caller, but they do appear in the messages.
CampoBalcao LiberaCreditoBalcao(const TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, int Indice,
                                const QString& Forma, Currency Valor, const QString& NomeCliente, const QDate& Hoje) {
  const SessaoCaixa& S = Config.Sessao;
  const Currency limite = Previa.LimiteCredito;
  // A limit of zero means the client's credit is not controlled, not that there is none left.
  if (!Config.BalcaoSenhaLimite || limite == 0) return CampoBalcao::Nenhum;
  const bool caixa = Indice >= 2 && Indice <= 4;
  // Whether the form of a payment field is charged against the limit.
  const auto debita = [&](int k, const QString& nome) {
    const FormaPagamentoDados f = LeFormaPagamento(S, nome);
    if (!f.Existe || f.DebitaLimite != u"S") return false;
    // A form with days of its own is credit whatever its date.
    if (f.Dias > 0) return true;
    // Without days of its own, a form counts as paid at once only when it starts today with a
    // single instalment; a later date, an unreadable one or more instalments use the credit.
    return k >= 2 && k <= 4 && !(leData(Previa.Valores.Contagem[k]) == Hoje && Previa.Valores.Parcelas[k] <= 1);
  };
  if (!debita(Indice, Forma)) return CampoBalcao::Nenhum;
  // The sale's forms share one credit: the forms before this one that are
  // charged against it count with its amount.
  for (int k = 2; caixa && k < Indice; ++k)
    if (presentePrevia(Previa.Valores.Pagamento[k]) && debita(k, Previa.Valores.Forma[k]))
      Valor += ArredondaDinheiro(Previa.Valores.Pagamento[k]);
  const CampoBalcao combo = caixa ? campoPrevia("PreviaForma", Indice) : CampoBalcao::Nenhum;
  const Currency disponivel = Previa.CreditoDisponivel;
  const double p = Config.PerLiberacaoLimiteCredito;
  const QString titulo = QStringLiteral("Limite Estourado !!!");
  const QString valor = FloatToStrF(double(Valor), TFloatFormat::ffNumber, 15, 2);
  // With a limit of 1000,00, 10 % of tolerance and 50,00 available, up to 150,00 goes on to the
  // password below and 150,01 is refused outright. A percentage of 0 sets no ceiling, so any
  // excess can be released.
  if (p > 0 && disponivel + DinheiroVezes(limite, p / 100) - Valor < 0) {
    balcao::Mensagem(S,
        QStringLiteral(", o Pagamento [") + valor + QStringLiteral("] estoura o Limite de crédito acima de [ ") +
            FloatToStrF(p, TFloatFormat::ffNumber, 15, 2) +
            QStringLiteral(" % do Valor Base de Crédito do Cliente ] !!! será ncessário alterar o limite do "
                           "Cliente !!!"),
        titulo);
    return combo;
  }
  // An amount equal to the available credit needs no release; only going past it does.
  if (disponivel - Valor < 0) {
    balcao::Mensagem(S,
        QStringLiteral(", o Pagamento [") + valor +
            QStringLiteral("] estoura o Limite de crédito !!! será ncessário entrar com Senha de Liberação !!!"),
        titulo);
    if (!libera(S, QStringLiteral("Libera Limite Estourado"), QStringLiteral("CaixaLiberaLimite"),
                QStringLiteral("Liberação de Limite estourado para Cliente ") + NomeCliente +
                    QStringLiteral(", Valor Total das Compras :") + valor,
                clRed))
      return combo;
  }
  return CampoBalcao::Nenhum;
}

// Change is what all the named forms pay beyond Devido: 80,00 due with 50,00 in cash and 40,00 on
// a card gives 10,00. An amount without a form is left out, as it is in the plan, so it cannot
// create change.
Currency TrocoPrevia(const TPreviaBalcao& Previa) {
  const ValoresPagamento& v = Previa.Valores;
  Currency pago = ArredondaDinheiro(v.Pagamento[1]);
  for (int k = 2; k <= 4; ++k)
    if (presentePrevia(v.Pagamento[k]) && !v.Forma[k].isEmpty()) pago += ArredondaDinheiro(v.Pagamento[k]);
  const Currency troco = pago - ArredondaDinheiro(Previa.Devido());
  return troco > 0 ? troco : Currency();
}

// Computes the rows without touching the database; the days of a form come through Dias, so the
// same inputs give the same plan. Rows with a payment date are already paid, the others are
// receivable.
QList<Parcela> MontaPlanoBalcao(const TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, const QDate& Hoje,
                                const DiasDaForma& Dias) {
  QList<Parcela> r;
  const ValoresPagamento& v = Previa.Valores;
  int c = 0;
  const QString dinheiro = QStringLiteral("DINHEIRO");
  if (presentePrevia(v.Pagamento[1])) {
    const Currency p1 = v.Pagamento[1];
    // What all the forms pay beyond what is due (after the discount and the
    // goods given back) is change: the cash kept is the cash less the change.
    const Currency troco = TrocoPrevia(Previa);
    if (troco <= 0) {
      ++c;
      r << linha(Hoje, p1, p1, dinheiro, docPrevia(c), Hoje, p1);
    } else {
      // Cash of 50,00 with 10,00 of change is recorded as 40,00, the money that stays in the till.
      // When the change exceeds the cash, the row is kept with 0 instead of a negative amount.
      Currency fica = ArredondaDinheiro(p1 - troco);
      if (fica < 0) fica = 0;
      r << linha(Hoje, fica, fica, dinheiro, docPrevia(c), Hoje, fica);
    }
  }
  for (int k = 2; k <= 4; ++k) {
    const Currency valor = v.Pagamento[k];
    const QString forma = v.Forma[k];
    if (!presentePrevia(valor) || forma.isEmpty()) continue;
    // The typed days replace the start date, the instalment count and the form's own days, so the
    // rest of the loop is skipped for this field.
    if (k == 2 && v.DiasVisiveis) {
      // One instalment for each day filled in (P1 to P10), each due on its own
      // day, a blank between them skipped; the last takes what the equal
      // shares leave, so the instalments add up to the amount.
      QList<int> dias;
      for (int i = 1; i <= 10; ++i)
        if (v.P[i] > 0) dias << v.P[i];
      if (dias.isEmpty()) continue;
      const int n = int(dias.size());
      const Currency cada = DinheiroVezes(valor, 1.0 / n);
      // Subtracting the rounded shares keeps the sum exact: 100,00 on three days with shares of
      // 33,33 leaves 33,34 for the last.
      Currency ultima = valor;
      for (int i = 1; i < n; ++i) ultima -= cada;
      for (int i = 1; i <= n; ++i) {
        const Currency vi = i == n ? ultima : cada;
        r << linha(Hoje.addDays(dias[i - 1]), vi, vi, forma, docPrevia(i));
      }
      continue;
    }
    QDate inicio = leData(v.Contagem[k]);
    // A date left blank counts from today; ConfirmaPrevia has already stopped on dates typed in
    // part.
    if (!inicio.isValid()) inicio = Hoje;
    const int d = Dias ? Dias(forma) : 0;
    // Also keeps the division below from dividing by zero when the plan is built without the
    // checks of ConfirmaPrevia.
    const int q = v.Parcelas[k] < 1 ? 1 : v.Parcelas[k];
    const Currency cada = DinheiroVezes(valor, 1.0 / q);
    // What q equal instalments leave over (or take beyond the amount), which
    // the last one takes, whatever the form.
    Currency resto = valor;
    // Can be negative: 200,00 in three shares of 66,67 gives -0,01, and the last instalment is
    // 66,66.
    for (int i = 0; i < q; ++i) resto -= cada;
    if (q < 2) {
      ++c;
      const Currency devido = k == 2 ? cada : valor;
      // A single payment has three cases: a start other than today is due on that day, without the
      // form's days; today with no days is paid on the spot; today with days, say 30, stays open
      // and falls due 30 days from now.
      if (inicio != Hoje) r << linha(inicio, devido, cada, forma, docPrevia(c));
      else if (d < 1)
        r << linha(Hoje, k == 2 ? cada : valor, cada, forma, docPrevia(c), Hoje, k == 2 ? ArredondaDinheiro(valor) : valor);
      else r << linha(inicio.addDays(d), cada, cada, forma, docPrevia(c));
    } else {
      for (int i = 1; i <= q; ++i) {
        ++c;
        Currency vi = cada;
        if (i == q) vi = cada + resto;
        // The days count from the start date, not from the previous instalment: a start on
        // 10/01/2027 with 30 and 60 configured is due on 09/02 and 11/03.
        r << linha(inicio.addDays(diasParcela(Config, i)), vi, vi, forma, docPrevia(c));
      }
    }
  }
  return r;
}

// The lines the screen shows, one for each row and in the plan's order, with ValorOriginal as the
// amount. An empty list stands for a preview not yet confirmed.
QStringList LinhasPlanoBalcao(const QString& Moeda, const QList<Parcela>& Plano) {
  QStringList l;
  for (const Parcela& p : Plano)
    l << Moeda + u' ' + TextoDinheiro(p.ValorOriginal) + QStringLiteral(" -  ") +
             p.Vencimento.toString(kFormatoData) + QStringLiteral(" - ") + p.Documento + QStringLiteral(" - ") +
             p.Forma.trimmed();
  return l;
}

// Runs the checks in a fixed order and stops at the first that fails, with the field to correct in
// Foco. Questions to a supervisor can come up before later checks fail, so a second attempt may
// ask for them again.
DesfechoPrevia ConfirmaPrevia(TVendaEmCurso& Venda, TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config,
                              const QDate& Hoje) {
  const SessaoCaixa& S = Config.Sessao;
  DesfechoPrevia recusa;
  const auto para = [&](CampoBalcao c) {
    recusa.Foco = c;
    return recusa;
  };
  ValoresPagamento& v = Previa.Valores;
  const QString forma1 = QStringLiteral("Dinheiro");
  // Field 1 has no form of its own, so it takes the fixed name here; this lets a configured list
  // name cash as a form that needs a release.
  const auto formaDe = [&](int k) { return k == 1 ? forma1 : v.Forma[k]; };
  const auto algumaNaLista = [&](const QString& lista) {
    for (int k = 1; k <= 4; ++k)
      if (v.Pagamento[k] > 0 && naLista(lista, formaDe(k))) return true;
    return false;
  };
  const QString log = QStringLiteral("Liberado Pagamento Cliente:") + Venda.Cliente + QStringLiteral(" Forma:(") +
                      v.Forma[2] + u',' + v.Forma[3] + u',' + v.Forma[4] + QStringLiteral("), Liberado por:");
  QString liberador;  // who released the form just checked, named in its log
  // 1. Special forms.
  if (!Config.FormaPagamentoSenha.isEmpty() && algumaNaLista(Config.FormaPagamentoSenha)) {
    if (!libera(S, QStringLiteral("Liberação de Forma de Pagamento"), QStringLiteral("liberaformapagamentoespecial"),
                QStringLiteral("Liberado Forma de Pagamento [ ") + v.Forma[2] + u' ' + v.Forma[3] + u' ' + v.Forma[4] +
                    QStringLiteral(" ]"),
                corTema(S), 0, &liberador))
      return para(CampoBalcao::PreviaValor1);
    GravaLog(AutorLogDaSessao(S), QStringLiteral("Liberação Forma Pagamento"), log + liberador);
  }
  // 2. Natural persons.
  if (!Config.FormaPagamentoPessoaFisica.isEmpty() && !Previa.AutorizaPessoaFisica && Previa.ClientePessoaFisica &&
      algumaNaLista(Config.FormaPagamentoPessoaFisica)) {
    if (!libera(S, QStringLiteral("Liberar Pagamento Pessoa Física"), QStringLiteral("AutorizaPagamentoPessoaFisica"),
                QStringLiteral("Liberado Forma de Pagamento Pessoa Física [ ") + forma1 + u' ' + v.Forma[2] + u' ' +
                    v.Forma[3] + u' ' + v.Forma[4] + QStringLiteral(" ]"),
                0x808000, 0, &liberador))
      return para(CampoBalcao::PreviaValor1);
    GravaLog(AutorLogDaSessao(S), QStringLiteral("Liberação Forma Pagamento"), log + liberador);
  }
  // 3. Instalment days.
  if (v.DiasVisiveis && v.P[1] <= 0) {
    balcao::Mensagem(S,
        QStringLiteral(", você escolheu uma Forma de Pagamento que exige o Preenchimento do P1,P2,P3...."));
    return para(CampoBalcao::Pb1);
  }
  // 5. Start dates.
  for (int k = 2; k <= 4; ++k) {
    const QDate d = leData(v.Contagem[k]);
    // A date typed in part ("5 /01/2027") is told on its box, as the send tells
    // it, never planned from a day nobody typed.
    if (v.Pagamento[k] > 0 && !d.isValid() && !DataNaoDigitada(v.Contagem[k])) {
      balcao::Mensagem(S, QStringLiteral(" a data inicial para Pagamento está Incorreta, por favor Verifique."));
      return para(campoPrevia("PreviaData", k));
    }
    if (v.Pagamento[k] > 0 && d.isValid() && d < Hoje) {
      balcao::Mensagem(S,
          QStringLiteral(", A data inicial para contagem de Pré-Datado não pode ser menor que a data de hoje."));
      return para(campoPrevia("PreviaData", k));
    }
  }
  // 6. Instalment counts.
  for (int k = 2; k <= 4; ++k)
    if (v.Parcelas[k] < 1) {
      balcao::Mensagem(S, QStringLiteral(", A Quantidade de Parcelas tem que ser no mínimo = 1 ."));
      return para(campoPrevia("PreviaQ", k));
    }
  // 7. The preview stored.
  GravaPreviaCabecalho(S, Previa);
  // 8. Amount covered.
  if (Previa.Totais.Troca == 0) {
    const Currency soma = ArredondaDinheiro(v.Desconto + v.Pagamento[1] + v.Pagamento[2] + v.Pagamento[3] + v.Pagamento[4]);
    if (ArredondaDinheiro(Previa.Totais.Total) > soma) {
      balcao::Mensagem(S,
          QStringLiteral(", a soma dos valores pagos pelo cliente tem que ser igual ou maior que o valor da "
                         "conta, por favor verifique !!!"));
      return para(CampoBalcao::PreviaValor1);
    }
  }
  // 9. Discount on special prices.
  if (v.Desconto > 0 && Config.PromocaoDesconto && existeItem(S, QStringLiteral("tipopreco='P' or tipopreco='R'"))) {
    balcao::Mensagem(S, QStringLiteral(", não é permitido dar desconto, pois existem Produtos com valor de Revenda ou de "
                                    "Promoção !!!"),
                     QStringLiteral("Alerta"), QStringLiteral("ERRO"));
    return para(CampoBalcao::PreviaDescontoReal);
  }
  // 10. Forms 2 to 4: credit limit, price types, a name.
  for (int k = 2; k <= 4; ++k) {
    if (!presentePrevia(v.Pagamento[k])) continue;
    // The credit comes first, so a supervisor may already have released the amount when the price
    // rule refuses the form. The test for a missing name comes last, after both have let the empty
    // form through.
    CampoBalcao c = LiberaCreditoBalcao(Previa, Config, k, v.Forma[k], v.Pagamento[k], Venda.Cliente, Hoje);
    if (c == CampoBalcao::Nenhum) c = PermiteFormaBalcao(v.Forma[k], Config);
    if (c != CampoBalcao::Nenhum) return para(c);
    if (v.Forma[k].isEmpty()) {
      balcao::Mensagem(S, QStringLiteral(", informe qual a forma de pagamento %1.").arg(k));
      return para(campoPrevia("PreviaForma", k));
    }
  }
  // 11 to 14. The plan, in the emptied table.
  LimpaTabela(balcao::TabelaPlano(S), QStringLiteral("tmp"));
  Previa.Plano.clear();
  if (presentePrevia(v.Pagamento[1])) {
    // Cash goes through the price rules like the other forms but never through the credit check,
    // which starts at field 2.
    const CampoBalcao c = PermiteFormaBalcao(QStringLiteral("DINHEIRO"), Config);
    if (c != CampoBalcao::Nenhum) return para(c);
  }
  const QList<Parcela> plano = MontaPlanoBalcao(
      Previa, Config, Hoje, [&S](const QString& Forma) { return LeFormaPagamento(S, Forma).Dias; });
  QList<Parcela> gravadas;
  for (const Parcela& p : plano) {
    // The first refused term ends the plan: the rows before it are already stored, and Plano lists
    // just those. Foco is Nenhum although the preview was refused, so the caller must test
    // Confirmada and not the focus.
    if (!prazoAceito(S, p, Hoje)) {
      Previa.Plano = LinhasPlanoBalcao(S.Config.SimboloMoeda, gravadas);
      return para(CampoBalcao::Nenhum);
    }
    gravaParcela(S, p);
    gravadas << p;
  }
  // 15, 16.
  Previa.Plano = LinhasPlanoBalcao(S.Config.SimboloMoeda, gravadas);
  // The two flags differ: the result says the preview passed, while Previa.Confirmada is set only
  // when the EnviarCaixa option is off. The same option decides which button gets the focus.
  Previa.Confirmada = !Config.EnviarCaixa;
  DesfechoPrevia ok;
  ok.Confirmada = true;
  ok.Foco = Config.EnviarCaixa ? CampoBalcao::BtOrcamento : CampoBalcao::EnviarCaixa;
  return ok;
}

void ClienteEscolhidoBalcao(const SessaoCaixa& S, TVendaEmCurso& Venda, const QString& Cliente,
                            const QString& VendedorCliente, bool UsarVendedorCliente) {
  if (Cliente.trimmed().isEmpty()) return;
  // The header takes the client's own seller in either case; UsarVendedorCliente decides only
  // whether the sale on screen changes seller. An empty client returns earlier, so it never erases
  // the one already chosen.
  balcao::Executa(balcao::Local(S),
                  QStringLiteral("update ") + balcao::TabelaCabecalho(S) + QStringLiteral(" set vendedor=:v,cliente=:c"),
                  {{QStringLiteral("v"), VendedorCliente}, {QStringLiteral("c"), Cliente}});
  Venda.Cliente = Cliente;
  if (UsarVendedorCliente) Venda.Vendedor = VendedorCliente;
}

// Gives back the plan as ConfirmaPrevia stored it; recno keeps the order of insertion, so the cash
// row, when there is one, comes first.
QList<Parcela> LePlanoBalcao(const SessaoCaixa& S) {
  QList<Parcela> l;
  TZQuery z(balcao::Temporaria(S));
  balcao::Abre(z, balcao::Temporaria(S),
               QStringLiteral("select * from ") + balcao::TabelaPlano(S) + QStringLiteral(" order by recno"));
  for (z.First(); !z.Eof(); z.Next()) {
    Parcela p;
    // The rows were written with ISO dates, but this depends on balcao::Txt giving the date as
    // dd/MM/yyyy; another format would make the due date invalid.
    p.Vencimento = QDate::fromString(balcao::Txt(z, QStringLiteral("datavencimento")).left(10), kFormatoData);
    // An open row has no payment date, and the invalid QDate that results is again the sign that
    // it is unpaid.
    p.Pagamento = QDate::fromString(balcao::Txt(z, QStringLiteral("datapagamento")).left(10), kFormatoData);
    p.ValorPrevisto = balcao::Num(z, QStringLiteral("valorprevisto"));
    p.ValorReal = balcao::Num(z, QStringLiteral("valorreal"));
    p.ValorOriginal = balcao::Num(z, QStringLiteral("valororiginal"));
    p.Forma = balcao::Txt(z, QStringLiteral("formapagamento"));
    p.Documento = balcao::Txt(z, QStringLiteral("documento"));
    p.NumeroDocumento = balcao::Txt(z, QStringLiteral("numerodocumento"));
    p.Historico = balcao::Txt(z, QStringLiteral("historico"));
    p.Conta = balcao::Txt(z, QStringLiteral("clienteconta"));
    l << p;
  }
  return l;
}

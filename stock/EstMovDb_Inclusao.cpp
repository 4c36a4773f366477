// Beginning a document's header or item and putting a header into edit: the
// guard against rows a grid would begin by itself, the checks of the include,
// the defaults of a new header, the checks before an edit and what an edit and
// a cancel keep and clear.
#include <QDate>

#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovDb.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"

namespace incmov {

// Today is taken from AgoraServidor rather than from the local clock, so the backdating checks and
// the date of a new header rest on the same source.
QDate hojeInclusao(const SessaoMovimento& S) { return DateToQDate(AgoraServidor(S.Rede()).Data); }

// The date of a header row as the checks read it (null when it has none).
QDate dataCabecalho(const TDataSet& Venda) {
  const TField* f = Venda.FindField(QStringLiteral("data"));
  return f && !f->IsNull() ? f->Value().toDate() : QDate();
}

}  // namespace incmov

// ---------------------------------------------------------------------------
// What the header's handlers share
// ---------------------------------------------------------------------------

QString TEstoqueArq::texto(const char* Campo) const {
  const TField* f = Venda.FindField(QString::fromLatin1(Campo));
  // An empty dataset in browse has no row to read, so the answer is an empty string. An empty
  // dataset in any other state is still read, because the first row being typed exists only in the
  // edit buffer. A missing column or a closed dataset also gives an empty string, so callers can
  // ask without testing first.
  return f && Venda.Active() && !(Venda.IsEmpty() && Venda.State() == dsBrowse) ? f->AsString() : QString();
}

// Follows the same rules as texto, with a zero Currency where there is nothing to read. A zero
// therefore doesn't tell a missing row from a true total of 0.
Currency TEstoqueArq::dinheiro(const char* Campo) const {
  const TField* f = Venda.FindField(QString::fromLatin1(Campo));
  return f && Venda.Active() && !(Venda.IsEmpty() && Venda.State() == dsBrowse) ? Currency(f->AsFloat()) : Currency();
}

// Never returns: after the message it throws through Abort, so callers need no return after it.
// Any clean-up, such as cancelling the row, must come before the call.
void TEstoqueArq::recusa(const QString& Texto, const QString& Titulo, const QString& Tipo, const QString& Controle,
                         const QString& Coluna, bool Log) {
  // The user's nickname goes in front of the text, which is why the texts passed in begin with a
  // space or a comma.
  const QString mensagem = sessao_.Apelido() + Texto;
  if (Log) GravaLog(AutorLogDaSessao(sessao_.Base), Titulo, mensagem);
  MostraMensagem(mensagem, Titulo, Tipo, 0, clRed, 0, 0);
  // The focus must move before Abort throws. An empty Controle leaves it where it is.
  if (!Controle.isEmpty()) tela_.FocaCampo(Controle, Coluna);
  Abort();
}

// Forgets what was remembered of the previous document and withdraws the released discount.
// TotalAnterior and QtdeBaseAnterior are left as they are, since VendaBeforeEdit and
// VendaAfterEdit write them again.
void TEstoqueArq::limpaAnteriores() {
  ClienteAnterior.clear();
  EmpresaAnterior.clear();
  NotaAnterior.clear();
  VendedorAnterior.clear();
  VendedorAtual.clear();
  SqlFinanceiroAnterior = {};
  DescontoLiberado = 0;
}

// The handlers capture this, so the object must stay at the same address while the datasets can
// fire them. The fields named further down are used without a null test, so those columns must
// exist before this runs.
void TEstoqueArq::ligaEventosCabecalho() {
  for (TZQuery* q : {&Venda, &VendaDet, &OsDet}) {
    // The guard is the resting state of BeforeInsert on the header and both item datasets.
    // IncluiLinha swaps it out for the length of one Append.
    q->BeforeInsert = [this](TDataSet* d) { AborteInclusao(d); };
    q->AfterCancel = [this](TDataSet* d) { Cancel(d); };
  }
  Venda.AfterInsert = [this](TDataSet* d) { VendaAfterInsert(d); };
  Venda.BeforeEdit = [this](TDataSet* d) { VendaBeforeEdit(d); };
  Venda.AfterEdit = [this](TDataSet* d) { VendaAfterEdit(d); };
  // Editing a row of OsDet runs the header's after-edit handler, while VendaDet has a handler of
  // its own.
  OsDet.AfterEdit = [this](TDataSet* d) { VendaAfterEdit(d); };
  Venda.BeforePost = [this](TDataSet* d) { VendaBeforePost(d); };
  for (TZQuery* q : {&VendaDet, &OsDet}) {
    q->AfterInsert = [this](TDataSet* d) { VendaDetAfterInsert(d); };
    q->BeforeEdit = [this](TDataSet* d) { VendaDetBeforeEdit(d); };
    q->BeforePost = [this](TDataSet* d) { VendaDetBeforePost(d); };
  }
  VendaDet.AfterEdit = [this](TDataSet* d) { VendaDetAfterEdit(d); };
  Frete.BeforeEdit = [this](TDataSet* d) { FreteBeforeEdit(d); };
  Frete.BeforePost = [this](TDataSet* d) { FreteBeforePost(d); };
  Venda.FieldByName(QStringLiteral("cliente"))->OnChange = [this](TField* f) { VendaCLIENTEChange(f); };
  Venda.FieldByName(QStringLiteral("vendedor"))->OnChange = [this](TField* f) { VendaVENDEDORChange(f); };
  Venda.FieldByName(QStringLiteral("placa"))->OnChange = [this](TField* f) { VendaPLACAChange(f); };
  Venda.FieldByName(QStringLiteral("observacao"))->OnChange = [this](TField* f) { VendaOBSERVACAOChange(f); };
  Frete.FieldByName(QStringLiteral("frete"))->OnSetText = [this](TField* f, const QString& t) {
    FretefreteSetText(f, t);
  };
}

// ---------------------------------------------------------------------------
// The include
// ---------------------------------------------------------------------------

void TEstoqueArq::AborteInclusao(TDataSet* Dados) {
  // Lets a row begin outside IncluiLinha only when the dataset is empty and the include button is
  // both enabled and visible. Otherwise the insert is aborted before it starts, for example when a
  // grid tries to append after its last row.
  if (Dados && Dados->IsEmpty() && tela_.ControleHabilitado(QStringLiteral("BtIncluir")) &&
      tela_.ControleVisivel(QStringLiteral("BtIncluir")))
    return;
  Abort();
}

// The way to begin a row on purpose: the checks of AntesIncluir stand in for the guard while
// Append runs. A refusal there reaches the caller as an exception and no row is begun.
void TEstoqueArq::IncluiLinha(TZQuery& Dados) {
  Dados.BeforeInsert = [this](TDataSet* d) { AntesIncluir(d); };
  const auto guarda = [this, &Dados] { Dados.BeforeInsert = [this](TDataSet* d) { AborteInclusao(d); }; };
  try {
    Dados.Append();
  } catch (...) {
    // The guard must return on failure too, or a later insert begun by a grid would meet
    // AntesIncluir instead. The rethrow keeps a refusal's Abort on its way to the caller.
    guarda();
    throw;
  }
  guarda();
}

void TEstoqueArq::AntesIncluir(TDataSet* Dados) {
  if (!tela_.ControleVisivel(QStringLiteral("BtIncluir"))) Abort();
  // Whatever isn't the header counts as items, so VendaDet and OsDet share the same checks.
  const bool itens = Dados != &Venda;
  // A header still being inserted or edited doesn't count here. Its tipo is then passed on as
  // empty and the backdating checks below are skipped.
  const bool temCabecalho = Venda.Active() && !Venda.IsEmpty() && Venda.State() == dsBrowse;
  const QString tipo = temCabecalho ? texto("tipo") : QString();
  if (itens) {
    // The finance test is handed over as a function, so it is read only if RecusaNovoItem calls
    // it. An empty answer means the item may be included.
    const QString r = RecusaNovoItem(texto("placa"), texto("nf"), tipo, texto("Numero"), mov_.Tipo.Texto,
                                     [this] { return mov_.Documento.TemFinanceiro; });
    if (!r.isEmpty()) recusa(r, QStringLiteral("Atenção"), QStringLiteral("ERRO"), QStringLiteral("DbgVendaDetalhe"));
  }
  if (!temCabecalho) return;
  const QDate data = incmov::dataCabecalho(Venda);
  // The comparison is strict: with today at the 10th, a header of the 9th is backdated and one of
  // the 10th isn't. A header without a date is never treated as backdated.
  const bool retroativo = data.isValid() && data < incmov::hojeInclusao(sessao_);
  if (tipo == u"1" && retroativo && !sessao_.TemDireito(QStringLiteral("vendaretroativoalterar")))
    recusa(QStringLiteral(" você não tem direito a alterar retroativo (1) !!!"), QStringLiteral("Atenção"),
           QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"));
  // Unlike the check for tipo 1, this one applies to items only, so a backdated header of tipo 0
  // doesn't stop a new header.
  if (itens && tipo == u"0" && retroativo && !sessao_.TemDireito(QStringLiteral("osretroativoalterar")))
    recusa(QStringLiteral(" você não tem direito a alterar retroativo (2) !!!"), QStringLiteral("Atenção"),
           QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"));
}

// Runs with the new row already open, so each refusal has to cancel that row before it throws. The
// company is settled first, and only then are the defaults written.
void TEstoqueArq::VendaAfterInsert(TDataSet*) {
  using T = TipoMovimento;
  const T tipo = mov_.Tipo.Tipo;
  const QDate hoje = incmov::hojeInclusao(sessao_);
  if (mov_.Tipo.CodigoTipo == u"H") {
    if (sessao_.Config.DiasReservaCancelar > 0) {
      TField* fim = Venda.FieldByName(QStringLiteral("pedidofim"));
      // An expiry date already present is kept. Otherwise it is today plus the configured days, at
      // midnight: 3 days counted from the 10th give the 13th at 00:00.
      if (fim->IsNull()) fim->SetValue(QDateTime(hoje.addDays(sessao_.Config.DiasReservaCancelar), QTime(0, 0)));
    } else {
      // Cancel comes first because recusa throws and would leave the half-begun row open. It also
      // fires the AfterCancel handler, which clears the status text and the remembered values.
      Venda.Cancel();
      recusa(QStringLiteral(" não é possível incluir uma reserva sem antes definir o tempo que a mesma expira pra ser "
                            "devolvido o produto para o estoque, entre na configuração e preencha isso !!!"),
             QStringLiteral("Atenção"), QStringLiteral("ERRO"), QString());
    }
  }
  QString empresa;
  EscolheEmpresa(QString(), sessao_.Base.Empresa, QString(), mov_.Tipo.TabelaMovimento, mov_.Tipo.TabelaDetalhe,
                 empresa);
  // A company made only of spaces counts as none chosen.
  if (empresa.trimmed().isEmpty()) {
    Venda.Cancel();
    recusa(QStringLiteral(", é necessário definir a empresa antes de efetivar a solicitação !!!"),
           QStringLiteral("Atenção..."), QStringLiteral("OK"), QString());
  }
  // The row is filled without the checks of an edit.
  const TDataSetNotifyEvent antesEditar = Venda.BeforeEdit;
  Venda.BeforeEdit = nullptr;
  // The destructor puts the edit checks back on every way out, including an exception from a
  // setter or a screen call. Without it later edits of the header would go unchecked.
  struct Religa {
    TZQuery& q;
    TDataSetNotifyEvent e;
    ~Religa() { q.BeforeEdit = e; }
  } religa{Venda, antesEditar};
  Venda.FieldByName(QStringLiteral("empresa"))->SetAsString(empresa);
  VendedorUltimoItem.clear();
  tela_.SoltaFinanceiro();
  tela_.EscreveStatus(QStringLiteral("Inclusão"));
  const TField* colunaEmpresa = Venda.FindField(QStringLiteral("empresa"));
  const bool empresaPronta = !empresa.isEmpty() || !colunaEmpresa->Visible();
  // This is the general starting column. Some cases of the switch below move the focus again, so
  // they must run after it.
  tela_.FocaCampo(QStringLiteral("DbgVenda"), empresaPronta ? QStringLiteral("cliente") : QString());
  Venda.FieldByName(QStringLiteral("operador"))->SetAsString(sessao_.Apelido());
  Venda.FieldByName(QStringLiteral("data"))->SetValue(hoje);
  Venda.FieldByName(QStringLiteral("maquina"))->SetAsString(sessao_.Base.Maquina);
  Venda.FieldByName(QStringLiteral("tipo"))->SetAsString(mov_.Tipo.CodigoTipo);
  const ConfiguracaoMovimento& c = sessao_.Config;
  TField* observacao = Venda.FieldByName(QStringLiteral("observacao"));
  switch (tipo) {
    case T::DevolucaoVendaConsignada:
      tela_.FocaCampo(QStringLiteral("DbgVenda"), QStringLiteral("placa"));
      tela_.PerguntaVendaConsignada();
      break;
    case T::Venda:
    case T::Locacao:
    case T::VendaConsignada:
      // With no default customer configured, the field is left untouched rather than set to an
      // empty text.
      if (!c.VendaClientePadrao.isEmpty()) Venda.FieldByName(QStringLiteral("cliente"))->SetAsString(c.VendaClientePadrao);
      observacao->SetAsString(c.VendaMemo);
      if (tipo == T::VendaConsignada) tela_.FocaCampo(QStringLiteral("DbgVenda"), QStringLiteral("dataretorno"));
      break;
    case T::Compra:
      tela_.FocaCampo(QStringLiteral("DbgVenda"), empresaPronta ? QStringLiteral("emissao") : QString());
      break;
    case T::OrdemServico: observacao->SetAsString(c.ServicoMemo); break;
    case T::Orcamento: observacao->SetAsString(c.OrcamentoMemo); break;
    case T::PrePedido: observacao->SetAsString(c.PrePedidoMemo); break;
    case T::PedidoCliente: observacao->SetAsString(c.PedidoMemo); break;
    default: break;
  }
  // Every type except a purchase starts with the series held in mov_.UltimaSerie.
  if (tipo != T::Compra) Venda.FieldByName(QStringLiteral("serie"))->SetAsString(mov_.UltimaSerie);
}

// ---------------------------------------------------------------------------
// The edit
// ---------------------------------------------------------------------------

void TEstoqueArq::VendaBeforeEdit(TDataSet*) {
  // The test is case-sensitive and finds VN anywhere in placa, not only at its start.
  if (mov_.Tipo.Tipo == TipoMovimento::DevolucaoVendaConsignada && texto("placa").contains(QLatin1String("VN")))
    recusa(QStringLiteral(" não é possível alterar uma devolução que já foi convertida !!!"), QStringLiteral("Atenção"),
           QStringLiteral("ERRO"));
  // A document with payments stays closed without the general right, save for two exceptions. They
  // are judged by where the user is on the screen, the placa column or the focused note, and each
  // needs its own right. The fields changed afterwards aren't looked at here.
  if (mov_.Documento.TemFinanceiro && !sessao_.TemDireito(QStringLiteral("VendaMudaVendaPaga"))) {
    const bool objeto = tela_.ColunaSelecionada(QStringLiteral("DbgVenda")).compare(QLatin1String("placa"),
                                                                                     Qt::CaseInsensitive) == 0 &&
                        sessao_.TemDireito(QStringLiteral("movimentoobjetoaltera"));
    const bool memo = mov_.Tipo.Tipo == TipoMovimento::Venda && tela_.ObservacaoComFoco() &&
                      sessao_.TemDireito(QStringLiteral("vendaalteralivre"));
    if (!objeto && !memo)
      recusa(QStringLiteral(" não é possível alterar valores de um movimento que já tenha pagamentos associados a ele, "
                            "para tal é necessário excluir todos os pagamentos referentes a [") +
                 texto("Numero") + QStringLiteral("] no Módulo Financeiro."),
             QStringLiteral("Atenção"), QStringLiteral("ERRO"));
  }
  if (!inserindo()) {
    // Taken before the edit begins, so it holds the seller as it was. VendaAfterEdit fills
    // VendedorAtual with the same capitalisation, which keeps the two comparable.
    VendedorAnterior = PrimeiraMaiuscula(texto("vendedor"));
    const QDate data = incmov::dataCabecalho(Venda);
    const bool retroativo = data.isValid() && data < incmov::hojeInclusao(sessao_);
    const QString tipo = texto("tipo");
    if (tipo == u"1" && retroativo && !sessao_.TemDireito(QStringLiteral("vendaretroativoalterar")))
      recusa(QStringLiteral(" você não tem direito a alterar retroativo (3) !!!"));
    if (tipo == u"0" && retroativo && !sessao_.TemDireito(QStringLiteral("osretroativoalterar")))
      recusa(QStringLiteral(" você não tem direito a alterar retroativo (4) !!!"));
  }
  // Recorded once the checks have passed, for a row being inserted as well. A refused edit leaves
  // the earlier value in place.
  TotalAnterior = dinheiro("total");
}

void TEstoqueArq::VendaAfterEdit(TDataSet*) {
  tela_.EscreveStatus(QStringLiteral("Alteração"));
  EmpresaAnterior = texto("empresa");
  const TDataSet& itens = Itens();
  if (itens.Active() && !itens.IsEmpty()) {
    const TField* q = itens.FindField(QStringLiteral("qtde"));
    const TField* r = itens.FindField(QStringLiteral("qtderelacionada"));
    // Keeps the current item's quantity in stock units: a qtde of 3 with a factor of 12 gives 36.
    // A missing qtde column counts as 0, and a missing qtderelacionada passes 0 to fatorEstoque.
    QtdeBaseAnterior = (q ? q->AsFloat() : 0) * itensmov::fatorEstoque(r ? r->AsFloat() : 0);
  } else {
    QtdeBaseAnterior = 0;
  }
  // A header being inserted has no earlier customer, seller or finance query to remember, so only
  // the company and the quantity are taken.
  if (inserindo()) return;
  ClienteAnterior = texto("cliente");
  VendedorAtual = PrimeiraMaiuscula(texto("vendedor"));
  SqlFinanceiroAnterior = ultimoFinanceiro_;
}

// Serves the header and both item datasets. Cancelling an item clears its own state and then the
// header's remembered values and the status text too; cancelling the header does only the second
// part.
void TEstoqueArq::Cancel(TDataSet* Dados) {
  // An item given up forgets its typed total and how its product was found.
  if (Dados == &VendaDet || Dados == &OsDet) {
    // A new item given up: the serials launched for it go back on hand.
    devolveSeriais(seriaisDoItemNovo_);
    TotalDigitado = false;
    ComissaoUnidade.reset();
    ItemPorCodigoFabrica = false;
    UnidadeEscolhida = EscolhaUnidadeRelacionada();
  }
  ClienteAnterior.clear();
  EmpresaAnterior.clear();
  NotaAnterior.clear();
  tela_.EscreveStatus(QString());
  VendedorAnterior.clear();
  VendedorAtual.clear();
}

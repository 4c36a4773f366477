/*
 * Lets the cashier change the discount, surcharge, price, quantity, product or measures of the
 * current row of db_.BalcaoMaq in a modal window. The boxes are plain text: mostra copies the row
 * into them, and the exit handlers and Enter steps check what was typed and write it to the row's
 * fields, calling edita first. The row is posted by grava, reached with Enter in a surcharge box;
 * the other ways out go through abandona, which cancels the pending edit. The flag encerrado_
 * silences the exit handlers once the window is finishing.
 */
#include "pos/gui/CxGeralDesconto.h"

#include "app/core/FrmVariaveis.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxArq.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

QString duasCasas(double v) { return FormatFloat(QStringLiteral("0.00"), v); }

// The lock also steers the logic: the exit handlers of the unit price and the description write
// nothing from a read-only box.
void somenteLeitura(QLineEdit* e, bool s) {
  e->setReadOnly(s);
  kv::DefineCorControle(e, s ? clSilver : clWhite);
}

}  // namespace

TCxDesconto::TCxDesconto(TCaixaDb& Db, QWidget* owner) : TForm(owner, QStringLiteral("CxDesconto")), db_(Db) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  EscFechaModal = false;
  LbDescontoR->setText(QStringLiteral("Desconto ") + db_.Sessao().Config.SimboloMoeda);
  LbAcrescimoR->setText(QStringLiteral("Acréscimo ") + db_.Sessao().Config.SimboloMoeda);
  for (QLineEdit* e : {DescontoP, DescontoR, AcrescimoP, AcrescimoR, DbDescontoUnitario, DbQuantidade, EdAltura,
                       EdLargura, EdEspessura, EdQtdeMedida, DbCodigo, DbValorTotal})
    kv::Eventos(e)->OnKeyPress = [this](QObject* s, QChar& k) { CampoKeyPress(s, k); };
  // These run however the focus leaves the box, so the checks and writes sit in them, while Enter
  // in CampoKeyPress mostly just moves the focus.
  kv::Eventos(DescontoP)->OnExit = [this](QObject* s) { DescontoPExit(s); };
  kv::Eventos(DescontoR)->OnExit = [this](QObject* s) { DescontoRExit(s); };
  kv::Eventos(AcrescimoP)->OnExit = [this](QObject* s) { AcrescimoPExit(s); };
  kv::Eventos(AcrescimoR)->OnExit = [this](QObject* s) { AcrescimoRExit(s); };
  kv::Eventos(DbDescontoUnitario)->OnExit = [this](QObject* s) { DbDescontoUnitarioExit(s); };
  kv::Eventos(DbProduto)->OnExit = [this](QObject* s) { DbProdutoExit(s); };
  kv::Eventos(this)->OnMouseMove = [](QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); };
  BtSaida->OnClick = [this](QObject* s) { BtSaidaClick(s); };
  // Covers a close by the title bar, which passes through neither grava nor BtSaidaClick. After
  // Esc or the exit button abandona runs a second time and finds no edit left to cancel.
  OnClose = [this](QObject*, TCloseAction&) {
    if (!gravou_) abandona();
  };
  FormCreate(this);
}

TCxDesconto::~TCxDesconto() = default;

void TCxDesconto::FormCreate(QObject*) {
  AjustaResolucao(this);
  somenteLeitura(DbCodigo, true);
  const ConfiguracaoCaixa& config = db_.Sessao().Config;
  somenteLeitura(DbDescontoUnitario, !config.TemDireito(QStringLiteral("CaixaAlterarPreco")));
  const bool medida = config.ConfigLocalAtiva(QStringLiteral("usarmetrocubico"));
  for (QLineEdit* e : {DbProduto, EdAltura, EdLargura, EdEspessura, EdQtdeMedida}) somenteLeitura(e, !medida);
  for (QLineEdit* e : {EdAltura, EdLargura, EdEspessura, EdQtdeMedida}) e->setText(QStringLiteral("1"));
}

TField* TCxDesconto::campo(const char* Nome) const { return db_.BalcaoMaq.FieldByName(QString::fromLatin1(Nome)); }

// True means that the window was shown, whether the cashier saved or gave up. The client goes into
// the release texts; the quantity and price column serve a product read again.
bool TCxDesconto::executar(const QString& Quantidade, const QString& Cliente, const QString& ColunaPreco) {
  quantidade_ = Quantidade;
  cliente_ = Cliente;
  colunaPreco_ = ColunaPreco;
  if (!db_.BalcaoMaq.Active() || db_.BalcaoMaq.IsEmpty()) {
    MostraMensagem(TextoSemItensDesconto(db_.Sessao().Apelido()), QStringLiteral("Operação Incorreta"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  mostra();
  // A row without a product: its code and quantity are typed here.
  if (campo("codigo")->AsString().trimmed().isEmpty()) {
    somenteLeitura(DbCodigo, false);
    somenteLeitura(DbQuantidade, false);
    DbCodigo->setFocus();
  } else {
    DescontoP->setFocus();
    DescontoP->selectAll();
  }
  ShowModal();
  return true;
}

// Loads the boxes at the opening and again after releProduto. One expression fills each percentage
// box and its remembered copy, so both hold the same text: an item with 3,3333 % shows 3,33, and
// leaving that untouched ends at the first test of DescontoPExit with 3,3333 kept.
void TCxDesconto::mostra() {
  DbCodigo->setText(campo("codigo")->AsString());
  DbProduto->setText(campo("descricao")->AsString());
  DbQuantidade->setText(FormatFloat(QStringLiteral("0.###"), campo("qtde")->AsFloat()));
  DbDescontoUnitario->setText(duasCasas(campo("precovenda")->AsFloat()));
  DbValorTotal->setText(duasCasas(campo("total")->AsFloat()));
  DescontoP->setText(descontoMostrado_ = duasCasas(campo("desconto")->AsFloat()));
  DescontoR->setText(duasCasas(campo("vldesconto")->AsFloat()));
  AcrescimoP->setText(acrescimoMostrado_ = duasCasas(campo("acrescimo")->AsFloat()));
  AcrescimoR->setText(duasCasas(campo("vlacrescimo")->AsFloat()));
}

// Opens the row at the first change and leaves a row already in edit or insert state alone, so the
// changes of several handlers gather in one edit, posted or cancelled as a whole.
void TCxDesconto::edita() {
  if (db_.BalcaoMaq.State() == dsBrowse) db_.BalcaoMaq.Edit();
}

double TCxDesconto::numero(QLineEdit* Campo, const QString& Nome) {
  const QString texto = Campo->text().trimmed();
  if (texto.isEmpty()) return 0;
  const NumeroDigitado n = LeNumeroDigitado(texto);
  if (!n.Valido)
    MostraMensagem(TextoNumeroRecusado(db_.Sessao().Apelido(), Nome, n), QStringLiteral("Dados Incorretos"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, Campo);
  return n.Valor;
}

void TCxDesconto::DescontoPExit(QObject*) {
  if (encerrado_ || DescontoP->text() == descontoMostrado_) return;
  // Empty until the entry is accepted, so a refused percentage is checked again at the next exit
  // even if its text stays the same.
  descontoMostrado_.clear();
  const double p = numero(DescontoP, QStringLiteral("Desconto %"));
  const Currency preco = campo("precovenda")->AsFloat();
  const double qtde = campo("qtde")->AsFloat();
  // The supervisor is asked just when the percentage needs a release, since && stops at the first
  // false. A refused release puts zero in the box and in the row's percentage.
  if (DescontoCaixaPedeLiberacao(p, db_.Sessao().Config.DescontoMaximo) &&
      !LiberacaoSupervisor(QStringLiteral("Liberação de Desconto"), QStringLiteral("CaixaDesconto"), QString(), 0,
                           int(db_.Sessao().Aparencia.Cor), p,
                           TextoLiberacaoPercentual(cliente_, campo("codigo")->AsString(), p, preco))) {
    DescontoP->setText(duasCasas(0));
    edita();
    campo("desconto")->SetText(duasCasas(0));
    return;
  }
  if (DescontoTomaTudo(Currency(campo("total")->AsFloat()), p)) {
    MostraMensagem(TextoDescontoPercentualTotal(db_.Sessao().Apelido()), QStringLiteral("Dados Incorretos"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, DescontoP);
    return;
  }
  if (campo("codigo")->AsString().trimmed().isEmpty()) return;
  edita();
  campo("desconto")->SetText(duasCasas(p));
  campo("vldesconto")->SetText(duasCasas(double(ValorDoDesconto(preco, qtde, p))));
  DescontoR->setText(duasCasas(campo("vldesconto")->AsFloat()));
  // The accepted text becomes the new reference: passing through the box again does not ask for
  // the release twice.
  descontoMostrado_ = DescontoP->text();
}

void TCxDesconto::DescontoRExit(QObject*) {
  if (encerrado_) return;
  if (db_.BalcaoMaq.IsEmpty()) return;
  const Currency valor = numero(DescontoR, QStringLiteral("Desconto ") + db_.Sessao().Config.SimboloMoeda);
  const Currency preco = campo("precovenda")->AsFloat();
  const double qtde = campo("qtde")->AsFloat();
  const Currency total = TotalDoItem(preco, qtde);
  // The limit is a percentage, so the value is converted first: 30,00 off a total of 200,00 gives
  // 30 * 100 / 200 = 15. A total of zero cannot be divided by and counts as 0 %.
  const double percentual = total > 0 ? double(valor) * 100 / double(total) : 0;
  if (DescontoCaixaPedeLiberacao(percentual, db_.Sessao().Config.DescontoMaximo) &&
      !LiberacaoSupervisor(
          QStringLiteral("Liberação de Desconto"), QStringLiteral("CaixaDesconto"), QString(), 0,
          int(db_.Sessao().Aparencia.Cor), percentual,
          TextoLiberacaoValor(cliente_, campo("codigo")->AsString(), valor, preco, db_.Sessao().Config.SimboloMoeda))) {
    DescontoR->setText(duasCasas(0));
    edita();
    campo("vldesconto")->SetText(duasCasas(0));
    return;
  }
  // The comparison is strict, so a discount equal to the row's total is refused too: with a total
  // of 50,00, 49,99 passes and 50,00 does not.
  if (!(Currency(campo("total")->AsFloat()) > valor)) {
    DescontoR->setText(QStringLiteral("0,00"));
    DescontoP->setText(duasCasas(0));
    edita();
    campo("vldesconto")->SetText(duasCasas(0));
    campo("desconto")->SetText(duasCasas(0));
    MostraMensagem(TextoDescontoValorTotal(db_.Sessao().Apelido()), QStringLiteral("Dados Incorretos"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, DescontoR);
    return;
  }
  edita();
  campo("vldesconto")->SetText(duasCasas(double(valor)));
  if (total > 0) {
    campo("desconto")->SetText(duasCasas(PercentualDoDesconto(valor, preco, qtde)));
    // Setting the remembered text as well keeps a later exit from the percentage box from
    // recomputing the value out of a rounded figure: 1,00 off 300,00 is 0,3333 %, shown as 0,33,
    // and 0,33 % of 300,00 would be 0,99.
    DescontoP->setText(descontoMostrado_ = duasCasas(campo("desconto")->AsFloat()));
  }
}

// Follows DescontoPExit with its own remembered text, but asks for no release and checks no upper
// limit.
void TCxDesconto::AcrescimoPExit(QObject*) {
  if (encerrado_ || AcrescimoP->text() == acrescimoMostrado_) return;
  acrescimoMostrado_.clear();
  const double p = numero(AcrescimoP, QStringLiteral("Acréscimo %"));
  edita();
  campo("acrescimo")->SetText(duasCasas(p));
  campo("vlacrescimo")
      ->SetText(duasCasas(double(ValorDoAcrescimo(campo("precovenda")->AsFloat(), campo("qtde")->AsFloat(), p))));
  AcrescimoR->setText(duasCasas(campo("vlacrescimo")->AsFloat()));
  acrescimoMostrado_ = AcrescimoP->text();
}

void TCxDesconto::AcrescimoRExit(QObject*) {
  if (encerrado_) return;
  const double valor = numero(AcrescimoR, QStringLiteral("Acréscimo ") + db_.Sessao().Config.SimboloMoeda);
  edita();
  campo("vlacrescimo")->SetText(duasCasas(valor));
}

void TCxDesconto::DbDescontoUnitarioExit(QObject*) {
  if (encerrado_) return;
  if (DbDescontoUnitario->isReadOnly()) return;
  const double preco = numero(DbDescontoUnitario, QStringLiteral("Preço Unitário"));
  // Compared in whole cents because the box shows two places: a price of 2,499 appears as 2,50,
  // both round to 250, and an untouched box leaves 2,499 in the row.
  if (qRound64(preco * 100) == qRound64(campo("precovenda")->AsFloat() * 100)) return;
  edita();
  campo("precovenda")->SetAsFloat(preco);
  DbValorTotal->setText(duasCasas(double(TotalDoItem(preco, campo("qtde")->AsFloat()))));
}

void TCxDesconto::DbProdutoExit(QObject*) {
  if (encerrado_) return;
  if (DbProduto->isReadOnly() || DbProduto->text() == campo("descricao")->AsString()) return;
  edita();
  campo("descricao")->SetAsString(DbProduto->text());
}

// When MedeItem returns false the row is left alone and the result is still true, so the focus
// moves on; false is kept for a refusal by the stock.
bool TCxDesconto::aplicaDimensoes() {
  DimensoesItem d;
  d.Altura = EdAltura->text();
  d.Largura = EdLargura->text();
  d.Espessura = EdEspessura->text();
  d.Qtde = EdQtdeMedida->text();
  ItemMedido m;
  if (!MedeItem(d, DbProduto->text(), campo("precovenda")->AsFloat(), m)) return true;
  // The measured quantity takes the stock as a typed one does: a refusal (told)
  // leaves the line as it was, the focus on the dimensions.
  if (!db_.SaldoPermiteQtde(m.Qtde)) {
    EdQtdeMedida->setFocus();
    return false;
  }
  edita();
  campo("qtde")->SetAsFloat(m.Qtde);
  campo("total")->SetAsFloat(double(m.Total));
  campo("descricao")->SetAsString(m.Descricao);
  DbProduto->setText(m.Descricao);
  DbQuantidade->setText(FormatFloat(QStringLiteral("0.###"), m.Qtde));
  DbValorTotal->setText(duasCasas(double(m.Total)));
  return true;
}

// Raising encerrado_ first keeps a box that loses the focus during the close from opening a new
// edit on the posted row. Both failure paths lower it again, or the window left open would ignore
// what is typed next.
void TCxDesconto::grava() {
  encerrado_ = true;
  // A product re-read on the row takes the row's cells with it: the cell of a
  // combination's barcode is written for the row's units just before its post
  // (an abandoned window leaves none behind), the cells of the product the row
  // held go once the post is through, and a refused post gives them back.
  GradeRelida grade;
  if (relido_ && db_.BalcaoMaq.State() == dsEdit) {
    grade = GravaGradeRelida(db_.Sessao(), codigoGrade_, campo("recno")->AsString(),
                             UnidadesDaGradeRelida(campo("qtde")->AsFloat(), campo("qtderelacionada")->AsFloat()));
    if (!grade.Gravada) {
      // The cell has not the units (told): the window stays open.
      encerrado_ = false;
      return;
    }
  }
  try {
    // A row nobody changed is still in browse state: nothing is posted, and the window closes with
    // mrOk all the same.
    if (db_.BalcaoMaq.State() == dsEdit) db_.BalcaoMaq.Post();
  } catch (...) {
    // Refused by the item rules (told): the window stays open.
    ConcluiGradeRelida(db_.Sessao(), grade, false);
    encerrado_ = false;
    throw;
  }
  ConcluiGradeRelida(db_.Sessao(), grade, true);
  codigoGrade_.clear();
  relido_ = false;
  gravou_ = true;
  SetModalResult(mrOk);
}

// Drops what the handlers wrote since edita. As encerrado_ stays up, this is for a window about to
// close.
void TCxDesconto::abandona() {
  encerrado_ = true;
  if (db_.BalcaoMaq.State() == dsEdit || db_.BalcaoMaq.State() == dsInsert) db_.BalcaoMaq.Cancel();
}

void TCxDesconto::CampoKeyPress(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  kv::VirgulaDoTecladoNumerico(Key);
  if (Key == QChar(27)) {
    Key = QChar();
    DescontoP->setText(QStringLiteral("0"));
    AcrescimoP->setText(QStringLiteral("0"));
    abandona();
    SetModalResult(mrCancel);
    return;
  }
  if (Key != QChar(13)) return;
  Key = QChar();
  // setFocus fires the exit handler of the box being left, which checks and writes it. A positive
  // percentage such as 5 skips the value box, which DescontoPExit fills in; 0 leads to it, for a
  // discount typed by value.
  if (Sender == DescontoP) {
    const NumeroDigitado n = LeNumeroDigitado(DescontoP->text().trimmed());
    (n.Valido && n.Valor > 0 ? AcrescimoP : DescontoR)->setFocus();
  } else if (Sender == DescontoR) {
    AcrescimoP->setFocus();
  } else if (Sender == AcrescimoP) {
    const NumeroDigitado n = LeNumeroDigitado(AcrescimoP->text().trimmed());
    if (n.Valido && n.Valor != 0) {
      // The focus has not left this box, so its exit handler is called by hand; otherwise grava
      // would post the row without the surcharge just typed.
      AcrescimoPExit(AcrescimoP);
      grava();
    } else {
      AcrescimoR->setFocus();
    }
  } else if (Sender == AcrescimoR) {
    AcrescimoRExit(AcrescimoR);
    grava();
  } else if (Sender == DbDescontoUnitario) {
    DescontoP->setFocus();
  } else if (Sender == DbCodigo || Sender == DbValorTotal) {
    releProduto();
  } else if (Sender == DbQuantidade) {
    if (quantidadeDigitada()) (DbDescontoUnitario->isReadOnly() ? DescontoP : DbDescontoUnitario)->setFocus();
  } else if (Sender == EdAltura) {
    EdLargura->setFocus();
  } else if (Sender == EdLargura) {
    EdEspessura->setFocus();
  } else if (Sender == EdEspessura) {
    EdQtdeMedida->setFocus();
  } else if (Sender == EdQtdeMedida) {
    if (aplicaDimensoes()) DescontoP->setFocus();
  }
}

// codigoGrade_ and relido_ are set once the row was filled, because grava relies on them to write
// the barcode's cell along with the post. Calling mostra then refreshes the boxes and the
// remembered percentages.
void TCxDesconto::releProduto() {
  const ReleituraDesconto r = RelerProdutoDesconto(db_, {DbCodigo->text(), quantidade_, colunaPreco_});
  DbCodigo->setText(r.Codigo);
  if (!r.Aviso.isEmpty())
    MostraMensagem(r.Aviso, r.Titulo, QStringLiteral("OK"), 0, clRed, 0, 0, DbCodigo);
  if (!r.Preenchida) {
    DbCodigo->setFocus();
    return;
  }
  codigoGrade_ = r.CodigoGrade;
  relido_ = true;
  mostra();
  DbQuantidade->setFocus();
}

bool TCxDesconto::quantidadeDigitada() {
  LimitesNumero l;
  l.Casas = 4;
  const NumeroDigitado n = LeNumeroDigitado(DbQuantidade->text().trimmed(), l);
  if (!n.Valido || n.Valor <= 0) {
    MostraMensagem(TextoNumeroRecusado(db_.Sessao().Apelido(), QStringLiteral("Quantidade"), n),
                   QStringLiteral("Dados Incorretos"), QStringLiteral("OK"), 0, clRed, 0, 0, DbQuantidade);
    return false;
  }
  // The stock the line takes (a box's in its units) is checked as the item
  // grid's typed quantity is: a refusal (told) leaves the line's quantity as it
  // was.
  if (!db_.SaldoPermiteQtde(n.Valor)) {
    DbQuantidade->setText(FormatFloat(QStringLiteral("0.###"), campo("qtde")->AsFloat()));
    DbQuantidade->setFocus();
    return false;
  }
  edita();
  campo("qtde")->SetAsFloat(n.Valor);
  const double total = double(TotalDoItem(campo("precovenda")->AsFloat(), n.Valor));
  // The discount handlers measure a discount against this field, so it has to follow the new
  // quantity before the focus reaches their boxes.
  campo("total")->SetAsFloat(total);
  DbValorTotal->setText(duasCasas(total));
  return true;
}

void TCxDesconto::BtSaidaClick(QObject*) {
  abandona();
  SetModalResult(mrCancel);
}

bool DescontoItemCaixa(TCaixaDb& Db, const QString& Quantidade, const QString& Cliente, const QString& ColunaPreco) {
  // An edit left open would mix with the window's changes and be posted or cancelled with them, so
  // it is dropped before the window starts.
  if (Db.BalcaoMaq.State() == dsEdit || Db.BalcaoMaq.State() == dsInsert) Db.BalcaoMaq.Cancel();
  TCxDesconto janela(Db);
  bool abriu = false;
  try {
    abriu = janela.executar(Quantidade, Cliente, ColunaPreco);
  } catch (const EAbort&) {
  }
  // Reached after a save, a cancel or an EAbort, which ends quietly above; other exceptions go to
  // the caller and skip this call.
  Db.SomaCaixa();
  return abriu;
}

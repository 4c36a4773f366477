/*
 * Free functions that a till screen calls to turn keys, serial readings and button presses into
 * steps of the sale. A character goes through TeclaEntradaCaixa, which asks for client or seller
 * first and calls back on Enter; EntraTextoCaixa then hands the finished text to the item entry
 * rules. The other functions open a window or question and pass its result to the rules. What must
 * last between calls lives in the caller's TCaixaDb, its Venda and EstadoCaixa, and the callbacks
 * installed in EstadoCaixa are used later by those rules. Where EAbort is caught here, it ends the
 * step quietly as if the cashier had given up.
 */
#include "pos/gui/CxTelaCaixa.h"

#include <QCoreApplication>
#include <QPointer>
#include <QKeyEvent>
#include <QLayout>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/F3Sql.h"
#include "customers/gui/VidaCliente.h"
#include "platform/KvAbort.h"
#include "platform/KvLeitorSerial.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvFormCede.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaCapturaOsRegras.h"
#include "pos/CxCaixaCapturaRegras.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/CxGeralTrocarProdutoRegras.h"
#include "pos/gui/ConfProd.h"
#include "pos/gui/CxBusca.h"
#include "pos/gui/CxCaixaCaptura.h"
#include "pos/gui/CxCaixaCapturaOs.h"
#include "pos/gui/CxGeralDesconto.h"
#include "pos/gui/CxGeralTrocarProduto.h"
#include "pos/gui/GrBalanca.h"
#include "pos/gui/GrInfo.h"
#include "pos/gui/ProdCx.h"
#include "stock/UntFuncoesEstoque.h"
#include "products/gui/EstCad.h"

// Filters one typed character: a Key set to null is consumed, any other value goes on to the
// entry. The checks run in order: with neither client nor seller the client is asked for, with a
// client but no seller the seller is, and a seller alone is enough to type items.
void TeclaEntradaCaixa(QLineEdit* Entrada, const TVendaEmCurso& Venda, QChar& Key, const std::function<void()>& EscolheCliente,
                       const std::function<void()>& EscolheVendedor, const std::function<void()>& Entra) {
  kv::ReiniciaOcioso();
  // The seller list this entry opened routes the key itself.
  if (EntradaEscolhendoVendedor(Entrada)) return;
  // Esc is dropped before the client and seller checks, so that it does not open one of their
  // lists.
  if (Key == QChar(27)) {
    Key = QChar();
    return;
  }
  // Unlike the key that opens the seller list below, the one that opens the client choice is lost
  // and must be typed again.
  if (Venda.Vendedor.isEmpty() && Venda.Cliente.isEmpty()) {
    Key = QChar();
    EscolheCliente();
    return;
  }
  if (Venda.Vendedor.isEmpty()) {
    // The key that brings up the seller list starts the code: it stays in the
    // entry, and so do the code's keys typed while the list is up.
    QChar primeira = Key;
    kv::VirgulaDoTecladoNumerico(primeira);
    // Cleared because the character is inserted by hand below; left in Key it would reach the
    // entry a second time.
    Key = QChar();
    // Enter and Backspace are not printable, so they open the list without leaving anything in the
    // entry.
    if (primeira.isPrint() && primeira != u'+' && primeira != u' ') {
      const QString limpo = RetiraCaracteresSql(QString(primeira).toUpper());
      if (!limpo.isEmpty()) Entrada->insert(limpo);
    }
    EscolheVendedor();
    return;
  }
  kv::VirgulaDoTecladoNumerico(Key);
  if (Key == QChar(10) || Key == u'+' || Key == u' ') {
    Key = QChar();
    return;
  }
  if (Key == QChar(13)) {
    Key = QChar();
    Entra();
    return;
  }
  // Backspace, the quantity's * and a null key skip the cleaning. Of the rest just the first
  // character is kept, since upper-casing can lengthen the text: "ß" becomes "SS" and one "S" goes
  // in.
  if (Key != QChar(8) && Key != u'*' && !Key.isNull()) {
    const QString limpo = RetiraCaracteresSql(QString(Key).toUpper());
    Key = limpo.isEmpty() ? QChar() : limpo.at(0);
  }
}

// Runs at most one action for a key press; the order of the tests decides which. Esc, Tab, plus,
// Insert and the listed function keys are swallowed even when their action is empty, while an Alt
// letter is consumed only if the screen supplies an action for it.
void TeclaCaixa(int& Key, TShiftState Shift, const TeclasCaixa& Acoes) {
  kv::ReiniciaOcioso();
  // Key is zeroed before the action runs, so it stays consumed even when the action throws.
  const auto faz = [&Key](const std::function<void()>& Acao) {
    Key = 0;
    if (Acao) Acao();
  };
  if (Key == VK_ESCAPE) return faz(Acoes.Sair);
  if (Key == VK_TAB) return faz(Acoes.Foca);
  // Swallows every Ctrl combination that gets this far, so Ctrl+F2 does not run F2.
  if ((Shift & ssCtrl)) return faz({});
  if ((Shift & ssAlt)) {
    for (const auto& [letra, acao] : {std::pair{'E', &Acoes.AltE}, {'G', &Acoes.AltG}, {'I', &Acoes.AltI},
                                      {'M', &Acoes.AltM}})
      if (Key == letra && *acao) return faz(*acao);
    // Stops Alt+F4 here, as it would otherwise match plain F4 in the table below. Other Alt
    // combinations do fall through: Alt+F2 runs F2.
    if (Key == VK_F4) return faz({});
  }
  if (Key == VK_ADD || (Key == 187 && (Shift & ssShift))) return faz(Acoes.Mais);
  for (const auto& [tecla, acao] : {std::pair{VK_INSERT, &Acoes.Insert}, {VK_F2, &Acoes.F2}, {VK_F3, &Acoes.F3},
                                    {VK_F4, &Acoes.F4}, {VK_F5, &Acoes.F5}, {VK_F6, &Acoes.F6}, {VK_F7, &Acoes.F7},
                                    {VK_F8, &Acoes.F8}, {VK_F9, &Acoes.F9}, {VK_F10, &Acoes.F10}, {VK_F11, &Acoes.F11}})
    if (Key == tecla) return faz(*acao);
}

// True only for a question ("?") answered SIM. An empty notice shows nothing and gives false, the
// same as a refusal, so a caller for whom "nothing to ask" means "go ahead" must test Vazio()
// first, as PodeFecharCaixa does.
bool MostraAvisoCaixa(const AvisoCaixa& Aviso) {
  if (Aviso.Vazio()) return false;
  return MostraMensagem(Aviso.Texto, Aviso.Titulo, Aviso.Tipo, 0, clRed, 0, 0) == u"SIM" && Aviso.Tipo == u"?";
}

namespace {

QString listaVendedoresCaixa(TF3AjudaSql& Janela, const ConsultaVendedor& c) {
  return Janela.VerTabelaNovoSql(QStringLiteral("vendedor"), QStringLiteral("rede"), QStringLiteral("Nome"), QString(),
                                 QString(), c.Titulo, 450, 0, 0, 450, nullptr, QStringLiteral("Nome"), c.Filtro,
                                 nullptr, QString(), true, QString(), QString(), QString(), 0);
}

// The keys of a product's code (a barcode, a quantity): the seller list, which
// searches by name, leaves them to the till's entry.
bool teclaDeCodigoCaixa(QChar c) { return c.isDigit() || c == u'*' || c == u',' || c == u'.'; }

// While the seller list that a key opened is up, the keys the window system
// still hands the till (the list takes the keyboard a moment after it shows)
// go where the cashier meant them: a code's keys into the entry, the others
// (arrows, Enter, Esc, a name's letters) to the list.
class DesvioTeclasVendedor : public QObject {
public:
  // The filter works for as long as this object lives. Both widgets are held in QPointer, so one
  // that is destroyed meanwhile reads as null instead of dangling.
  DesvioTeclasVendedor(QLineEdit* Entrada, TF3AjudaSql* Lista, std::function<void(QChar)> Guarda)
      : entrada_(Entrada), lista_(Lista), guarda_(std::move(Guarda)) {
    entrada_->installEventFilter(this);
  }
  ~DesvioTeclasVendedor() override {
    if (entrada_) entrada_->removeEventFilter(this);
  }
  // Returning true keeps the event from the till's entry. Nothing is diverted unless the list is
  // visible.
  bool eventFilter(QObject*, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride) return false;
    if (!lista_ || !lista_->isVisible()) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Shift is allowed because * may need it, and the keypad flag because digits may come from
    // there. With Ctrl, Alt or Meta the key is not taken as part of a code.
    const bool semModificador = (k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
    if (k->text().size() == 1 && semModificador && teclaDeCodigoCaixa(k->text().at(0))) {
      // Only the numeric keypad's decimal key is the decimal comma.
      QChar c = k->text().at(0);
      if (c == u'.' && (k->modifiers() & Qt::KeypadModifier)) c = u',';
      // One key stroke can arrive as ShortcutOverride, KeyPress and KeyRelease. All three are
      // swallowed but only KeyPress stores, so typing 7 adds a single 7.
      if (t == QEvent::KeyPress) guarda_(c);
      return true;
    }
    // Only real presses and releases are forwarded; the shortcut query is left to its normal
    // course.
    if (t == QEvent::ShortcutOverride) return false;
    QWidget* alvo = lista_->focusWidget() ? lista_->focusWidget() : lista_.data();
    // The list gets its own copy of the event. sendEvent delivers it before returning and does not
    // take ownership, so it can live on the stack.
    QKeyEvent copia(t, k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), static_cast<quint16>(k->count()));
    QCoreApplication::sendEvent(alvo, &copia);
    return true;
  }

private:
  QPointer<QLineEdit> entrada_;
  QPointer<TF3AjudaSql> lista_;
  std::function<void(QChar)> guarda_;
};

}  // namespace

// The plain seller choice, with no code being typed: a refusal from the rules is shown and ends
// it, otherwise the list's result is set in the sale.
void EscolheVendedorTela(TCaixaDb& Db) {
  try {
    const ConsultaVendedor c = ConsultaVendedorCaixa(Db);
    if (!c.Recusa.Vazio()) {
      MostraAvisoCaixa(c.Recusa);
      return;
    }
    TF3AjudaSql janela;
    DefineVendedorCaixa(Db, listaVendedoresCaixa(janela, c));
  } catch (const EAbort&) {
  }
}

// The mark is a dynamic property on the entry itself, set by EscolheVendedorDaEntrada while its
// list is up. An entry that never had it reads as false.
bool EntradaEscolhendoVendedor(const QLineEdit* Entrada) {
  return Entrada && Entrada->property("_kvEscolhendoVendedor").toBool();
}

// Chooses the seller while a product code is being typed, and returns true when the caller should
// now enter that code. Example: typing 7891 with no seller, the 7 opens the list and is already in
// the entry, 8, 9 and 1 are routed there, and the Enter picks the seller; the result is true with
// 7891 waiting. It is false if the list was not closed by Enter, no seller was set or the entry is
// blank.
bool EscolheVendedorDaEntrada(TCaixaDb& Db, QLineEdit* Entrada) {
  bool porEnter = false;
  try {
    const ConsultaVendedor c = ConsultaVendedorCaixa(Db);
    if (!c.Recusa.Vazio()) {
      MostraAvisoCaixa(c.Recusa);
      return false;
    }
    TF3AjudaSql janela;
    // The till is not blocked by the list: a key typed before the list took the
    // keyboard still reaches it (and is routed); a click on the till closes it.
    kv::CedeAoClicarNaAbridora(&janela);
    kv::AbridoraRecebeTeclas(&janela);
    // Puts a code key into the entry and repeats the entry's text in the list's caption, where the
    // cashier is looking.
    const auto guarda = [&](QChar k) {
      Entrada->insert(QString(k));
      janela.SetCaption(c.Titulo + QStringLiteral(" - código digitado [") + Entrada->text() + u']');
    };
    // The counterpart of the event filter below for keys handed to the list: code keys go to the
    // entry, and false leaves a name's letters to the list's search.
    janela.TeclaDeFora = [&](QChar k) {
      if (!teclaDeCodigoCaixa(k)) return false;
      kv::VirgulaDoTecladoNumerico(k);
      guarda(k);
      return true;
    };
    // Declared after janela, so it is destroyed first and the filter is gone before the list is.
    const DesvioTeclasVendedor desvio(Entrada, &janela, guarda);
    // Must be reset on every way out, hence the catch that rethrows. Left set, it would make
    // TeclaEntradaCaixa return at once for each key, with no checks, cleaning or item entry.
    Entrada->setProperty("_kvEscolhendoVendedor", true);
    try {
      DefineVendedorCaixa(Db, listaVendedoresCaixa(janela, c));
    } catch (...) {
      Entrada->setProperty("_kvEscolhendoVendedor", false);
      throw;
    }
    Entrada->setProperty("_kvEscolhendoVendedor", false);
    porEnter = janela.TransferidoPorEnter();
  } catch (const EAbort&) {
  }
  // The till takes the keyboard back, as a desktop gives it to the window under
  // the one that closed.
  if (auto* tela = qobject_cast<TForm*>(Entrada->window())) tela->BringToFront();
  Entrada->setFocus();
  // The Enter that ended the code picked the seller: the code goes in as the
  // cashier meant, a code of one key (the one that brought the list up) as
  // well as a longer one.
  return porEnter && !Db.Venda.Vendedor.isEmpty() && !Entrada->text().trimmed().isEmpty();
}

// Removes the current item only after a yes. If the rules return an empty question, nothing is
// removed.
void ExcluiItemTela(TCaixaDb& Db, const EstadoCaixa& Estado) {
  try {
    if (MostraAvisoCaixa(PerguntaExcluiItemCaixa(Db))) ExcluiItemCaixa(Db, Estado);
  } catch (const EAbort&) {
  }
}

// Returns the code chosen, or an empty string when the choice was aborted.
QString EscolheProdutoCaixa(TVendaEmCurso& Venda, const SessaoCaixa& Sessao) {
  // The product list of the company (goods for sale only).
  try {
    return EscolheNaListaCaixa(Venda, Sessao, nullptr, CondicaoListaCaixa()).trimmed();
  } catch (const EAbort&) {
  }
  return QString();
}

QString EscolheProdutoCaixa(TVendaEmCurso& Venda) { return EscolheProdutoCaixa(Venda, SessaoCaixaDoPrograma()); }

bool AbreEstoqueDoCaixa(TForm* Caixa) { return AbreEstoqueDoCaixa(SessaoCaixaDoPrograma(), Caixa); }

// The result tells whether the stock screen was opened, not what was done in it. The right is
// checked against the session passed in.
bool AbreEstoqueDoCaixa(const SessaoCaixa& Sessao, TForm* Caixa) {
  if (!TemDireito(Sessao, QStringLiteral("estverestoque"))) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", você não tem direito a acessar o ") +
                       QStringLiteral("arquivo de estoque, verifique com o supoervisor do sistema !!!"),
                   QStringLiteral("Alerta"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return false;
  }
  AbreCadastroEstoqueModal(Caixa);
  return true;
}

// With nothing to ask, the till may close and FecharArquivos is not called. After a yes,
// FecharArquivos decides. A no, a notice that is not a question, or an abort keeps the till open.
bool PodeFecharCaixa(TCaixaDb& Db, EstadoCaixa& Estado) {
  try {
    const AvisoCaixa a = PerguntaFecharArquivos(Db, Estado, QStringLiteral("?"));
    if (a.Vazio()) return true;
    if (!MostraAvisoCaixa(a)) return false;
    return FecharArquivos(Db, Estado, Db.CaixaOperadorVendedor);
  } catch (const EAbort&) {
    return false;
  }
}

// The callback and ConfirmaProduto take their arguments in different orders. Four of them are
// strings, so a swap would still compile: company goes first here, and the factory code before the
// price.
void InstalaConfirmacaoProduto(EstadoCaixa& Estado) {
  Estado.Confirma = [](const QString& Codigo, const QString& Descricao, const QString& Empresa, double Preco,
                       const QString& CodigoFabrica) {
    return ConfirmaProduto(Empresa, Descricao, Codigo, CodigoFabrica, Preco);
  };
}

// False means only that a configured reader could not be opened, which the cashier has been told.
// With no model or no port set it returns true and leaves Leitor empty. Entrada is kept as a plain
// pointer by the reading callback, so it must outlive the reader.
bool AbreLeitorCaixa(const SessaoCaixa& Sessao, const EstadoCaixa& Estado, QLineEdit* Entrada,
                     std::unique_ptr<TLeitorSerial>& Leitor, const QString& Aviso) {
  // The previous reader is destroyed before another is created, as both may use the same port.
  Leitor.reset();
  // Copied because the error callback can run long after this call, when the Sessao reference may
  // no longer be valid.
  const QString usuario = Sessao.Apelido();
  if (Estado.ModeloLeitor.isEmpty() || Estado.PortaLeitor.isEmpty()) return true;
  // One reader owns the port: the model "Symbol LS7708" hands the reading as it
  // came, the others their digits only.
  const bool comoVeio = Estado.ModeloLeitor == u"Symbol LS7708";
  Leitor = std::make_unique<TLeitorSerial>(
      Estado.PortaLeitor, Estado.VelocidadeLeitor,
      [Entrada, comoVeio](const QString& Leitura) {
        // The reading replaces whatever was half typed. The Enter after it is posted, not sent, so
        // it is handled later by the event loop and takes the same path as a typed one; postEvent
        // takes ownership of the event, which is why it is allocated with new.
        Entrada->setText(comoVeio ? Leitura : SoNumeros(Leitura));
        QCoreApplication::postEvent(
            Entrada, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
      },
      [usuario, autor = AutorLogDaSessao(Sessao)](const QString& Erro) {
        GravaLog(autor, QStringLiteral("Leitor Serial"), Erro);
        MostraMensagem(usuario + QStringLiteral(", o leitor serial parou de responder e foi desligado."),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      });
  // The line settings are given before the port is opened.
  Leitor->DefineLinha(Estado.BitsDadosLeitor, Estado.BitsParadaLeitor);
  if (!Leitor->Abre()) {
    // Leaves Leitor null after a failure, so a non-null pointer means an open reader.
    Leitor.reset();
    MostraMensagem(Aviso.isEmpty()
                       ? usuario + QStringLiteral(", Um outro programa já está usando a porta, ou a mesma não existe")
                       : Aviso,
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  return true;
}

// Connects the entry's events to the screen's handlers. Db is a function rather than a pointer so
// that the data module is looked up at each event; a null result is skipped.
void LigaEntradaCaixa(QLineEdit* Entrada, const std::function<void(QChar&)>& KeyPress,
                      const std::function<void(int&, TShiftState)>& KeyDown, const std::function<TCaixaDb*()>& Db) {
  kv::Eventos(Entrada)->OnKeyPress = [KeyPress](QObject*, QChar& k) { KeyPress(k); };
  kv::Eventos(Entrada)->OnKeyDown = [KeyDown](QObject*, int& k, TShiftState sh) { KeyDown(k, sh); };
  kv::Eventos(Entrada)->OnKeyUp = [](QObject*, int&, TShiftState) { kv::ReiniciaOcioso(); };
  kv::Eventos(Entrada)->OnEnter = [Db](QObject*) {
    if (TCaixaDb* d = Db()) d->GuardaInclusao(false);
  };
}

// Enters the typed text as an item. Returns true when BalcaoMaq is left in insert state, that is,
// with a row begun but not yet posted.
bool EntraTextoCaixa(TCaixaDb& Db, EstadoCaixa& Estado, QLineEdit* Entrada, QLabel* Qtde) {
  const QString texto = Entrada->text();
  // Cleared before the rules run, so the entry is empty afterwards even if the item was refused or
  // aborted.
  Entrada->clear();
  try {
    MostraAvisoCaixa(EntraItemCaixa(Db, Estado, texto).Recusa);
  } catch (const EAbort&) {
  }
  // This line and the next also run after a refusal or an abort: the label follows the multiplier
  // now in force, and a company picked for this item is not carried over to the next one.
  Qtde->setText(FormatFloat(QStringLiteral("0.###"), Db.Venda.QtdeMultiplicar));
  Db.Venda.EmpresaCaptura.clear();
  return Db.BalcaoMaq.State() == dsInsert;
}

// Centres Painel over Sobre, which must be the panel's parent or lie inside it, since mapTo needs
// an ancestor. move() counts from the parent, so Sobre's position is added: over an area starting
// at x 400 and 600 wide, a 200 wide panel goes to 400 + (600 - 200) / 2 = 600.
void CentraPainelCaixa(QWidget* Painel, QWidget* Sobre) {
  // The size must be settled first, because the centring uses it.
  Painel->adjustSize();
  QWidget* tela = Painel->parentWidget();
  const QPoint origem = tela && Sobre != tela ? Sobre->mapTo(tela, QPoint(0, 0)) : QPoint(0, 0);
  Painel->move(origem.x() + (Sobre->width() - Painel->width()) / 2,
               origem.y() + (Sobre->height() - Painel->height()) / 2);
  Painel->raise();
  Painel->show();
}

// Any row in BalcaoMaq counts as an interrupted sale, so this must be called before the first item
// of a new sale is entered.
void AvisaVendaRecuperada(const TCaixaDb& Db) {
  if (Db.BalcaoMaq.IsEmpty()) return;
  MostraMensagem(Db.Sessao().Apelido() + QStringLiteral(", o sistema se recuperou de um desligamento anormal instale "
                                                       "um no-breack para evitar perda de dados !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
}

// Venda and Db are captured by reference and Pai as a pointer, so all three must outlive the
// callback in Estado. The session is read at each call, and so follows a change of company. The
// code comes first in the callback but last in EscolheNaListaCaixa.
void InstalaListaProdutos(EstadoCaixa& Estado, TVendaEmCurso& Venda, QWidget* Pai, const TCaixaDb& Db) {
  Estado.ListaProdutos = [&Venda, Pai, &Db](const QString& Codigo, const QString& Condicao) {
    return EscolheNaListaCaixa(Venda, Db.Sessao(), Pai, Condicao, Codigo);
  };
}

// Turns off the form's own handling of Esc and Enter, which the till uses for leaving and for
// ending a code, and gives the rules their way to show notices and ask questions.
void PreparaTelaCaixa(TForm* Tela, EstadoCaixa& Estado, TVendaEmCurso& Venda) {
  Tela->SetBorderStyle(bsNone);
  Tela->EscFechaModal = false;
  Tela->EnterMudaCampo = false;
  Tela->CorFoco = false;
  Tela->KeyPreview = false;
  InstalaConfirmacaoProduto(Estado);
  Estado.Informa = [](const AvisoCaixa& Aviso) { MostraAvisoCaixa(Aviso); };
  Estado.Pergunta = [](const AvisoCaixa& Pergunta) { return MostraAvisoCaixa(Pergunta); };
}

// Uses isHidden() and not isVisible(), so a button that is not hidden itself still counts as on
// when it sits in a hidden panel.
bool BotaoLigado(const QWidget* Botao) { return !Botao->isHidden() && Botao->isEnabled(); }

// Returns the product handed over by the price check, or an empty string if it was aborted.
QString ConsultaPrecoCaixa(const SessaoCaixa& Sessao, QWidget* Pai, const QString& Cliente) {
  try {
    TBuscaProduto busca(Sessao, Pai);
    return busca.VerProduto(Cliente).trimmed();
  } catch (const EAbort&) {
  }
  return QString();
}

void InformacoesCaixa(TCaixaDb& Db, EstadoCaixa& Estado) {
  // A copy of the global, taken before the panel opens, since the panel may change it.
  const QString antes = EmpresaLogada;
  MostraInfoCaixa(Db.Sessao(), Db.Venda.Cliente, Db.Venda.Vendedor, Estado.ColunaPrecoAtual);
  // The panel may have chosen another company for the workstation: the sale
  // goes on in it. Otherwise the session keeps its own.
  if (EmpresaLogada != antes) Db.MudaEmpresa(EmpresaLogada);
}

// nullopt means no client was picked; any string, even an empty one, comes from DefineClienteCaixa
// after a choice. EAbort is not caught here and reaches the caller.
std::optional<QString> EscolheClienteCaixa(TCaixaDb& Db, EstadoCaixa& Estado, QWidget* Dono) {
  const TClienteEscolhido e = VidaMostrar(Db.Venda.Cliente, Db.Sessao().Empresa, Estado.ClientePadrao,
                                          QStringLiteral("Caixa"), QStringLiteral("NAO"), QString(), Dono);
  if (e.Vazio()) return std::nullopt;
  return DefineClienteCaixa(Db, Estado, e.Nome, e.Vendedor, e.Preco, e.CreditoDisponivel);
}

// The label is hidden when there is no balance text, and shown again when there is.
void MostraSaldoAposCapturaTela(TCaixaDb& Db, const EstadoCaixa& Estado, QLabel* PnSaldo) {
  const QString saldo = SaldoAposCapturaCaixa(Db, Estado);
  PnSaldo->setText(saldo);
  PnSaldo->setVisible(!saldo.isEmpty());
}

// Needs both client and seller, unlike item entry, where a seller is enough. If one is missing,
// only that choice is opened and the discount has to be asked for again.
void DescontoCaixa(TCaixaDb& Db, const QString& Quantidade, const QString& ColunaPreco,
                   const std::function<void()>& EscolheCliente, const std::function<void()>& EscolheVendedor) {
  if (Db.Venda.Cliente.trimmed().isEmpty()) return EscolheCliente();
  if (Db.Venda.Vendedor.trimmed().isEmpty()) return EscolheVendedor();
  DescontoItemCaixa(Db, Quantidade, Db.Venda.Cliente, ColunaPreco);
}

void TrocaCaixa(const SessaoCaixa& Sessao, const EstadoCaixa& Estado, TVendaEmCurso& Venda, bool RecusaSat,
                QWidget* Pai) {
  try {
    if (!PodeAbrirTroca(Sessao, RecusaSat)) return;
    // Copied into the window's callback. If no product list was installed, the callback returns an
    // empty code instead of calling an empty function.
    const auto lista = Estado.ListaProdutos;
    // The goods given back come into the till's own stock: a company chosen in
    // the list is used by nothing, and left behind the item keyed next would
    // take its units from that company's stock.
    TCxTrocarProduto troca(
        Sessao,
        [lista, &Venda](const QString& Condicao) {
          const QString codigo = lista ? lista({}, Condicao) : QString();
          Venda.EmpresaCaptura.clear();
          return codigo;
        },
        Pai);
    troca.executar(Venda.Cliente, Venda.Vendedor, Estado.ColunaPrecoAtual);
  } catch (const EAbort&) {
  }
}

// True only when a quotation was captured. With none pending the window is not opened.
bool CapturaOrcamentoCaixa(const SessaoCaixa& Sessao, TVendaEmCurso& Venda, const EstadoCaixa& Estado, QWidget* Pai) {
  try {
    if (!ExisteOrcamentoPendente(Sessao)) return false;
    TCaixaCapturarOrcamento janela(Sessao, Venda, Pai);
    janela.ColunaPreco = Estado.ColunaPrecoAtual;
    janela.LbRodape->setText(QStringLiteral("Escolha o Orçamento a Capturar e Tecle ( Enter )"));
    return janela.CapturarOrcamento(QStringLiteral("caixa"),
                                    Sessao.Config.ConfigLocalAtiva(QStringLiteral("BalcaoVerOrcamentoCapturar")));
  } catch (const EAbort&) {
  }
  return false;
}

bool CapturaNotaBalcaoCaixa(TCaixaDb& Db, EstadoCaixa& Estado, bool ItensNaTela, QWidget* Pai) {
  try {
    if (!ExisteNotaBalcaoPendente(Db.Sessao())) return false;
    TCaixaCapturar janela(Db, Db.Venda, Estado.OrdemItens, Pai);
    // A note taken (even one whose copy stopped) brings its own payment.
    const QString notaAntes = Db.Venda.PagamentoCapturado;
    // A change of PagamentoCapturado shows that a note was taken. If it goes from 151 to 152 and
    // the copy then fails, the client's payment form is still dropped, though the function returns
    // false.
    const auto largaFormaCliente = [&] {
      if (Db.Venda.PagamentoCapturado != notaAntes) Estado.FormaPagamentoCliente.clear();
    };
    bool capturou = false;
    try {
      // The sale's client is passed only when there are already items on the screen; otherwise the
      // client argument is empty.
      capturou = janela.CapturarBalcao(Db.Sessao().Config.ConfigLocalAtiva(QStringLiteral("BalcaoVerOrcamentoCapturar")),
                                       ItensNaTela ? Db.Venda.Cliente : QString());
    } catch (...) {
      // Done before rethrowing, so that a copy stopped halfway also drops the client's payment
      // form. EAbort is then caught below and other exceptions go on to the caller.
      largaFormaCliente();
      throw;
    }
    largaFormaCliente();
    if (!capturou) return false;
    // The number of the note is that of the items copied last.
    Db.Venda.NumeroCapturado = Db.Venda.PagamentoCapturado;
    return true;
  } catch (const EAbort&) {
  }
  return false;
}

// Returns null when no scale is configured, so callers must check. A Largura of zero or less keeps
// the panel's designed width.
TGeralBalanca* AbreBalancaCaixa(const SessaoCaixa& Sessao, QWidget* Painel, int Largura) {
  if (Sessao.Config.Balanca.trimmed().isEmpty()) return nullptr;
  const ConfiguracaoCaixa& c = Sessao.Config;
  auto* balanca = new TGeralBalanca(c.Balanca, c.PortaBalanca, c.BalancaBaudrate, Painel);
  // The weight shows inside the screen's scale panel, in the theme's colour.
  balanca->setWindowFlags(Qt::Widget);
  if (Largura > 0) balanca->PnPeso->setFixedWidth(Largura);
  const TColor cor = CorTemaCaixa(Sessao.SistemaAtivo, Sessao.Aparencia.Cor);
  kv::DefineCorControle(balanca->PnPeso, cor);
  balanca->SetColor(cor);
  if (Painel->layout()) Painel->layout()->addWidget(balanca);
  // Needed because setWindowFlags leaves a widget hidden.
  balanca->show();
  return balanca;
}

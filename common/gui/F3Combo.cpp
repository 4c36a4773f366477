#include "common/gui/F3Combo.h"

#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControleEntrando.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvGrade.h"

TF3ComboSql* F3ComboSql = nullptr;

namespace {
// A field whose list drops on entering it gets the list again from a click while
// it already holds the focus with no list open (a message or Esc closed the list
// and left the user in the field, so entering it again is not possible): the
// click enters it as the focus did. A click that itself closed the field's open
// list (by taking the activation from it) only closes it, whichever comes first,
// its press on the field or the list losing the activation. What the field's
// clicks know is kept by the field's own filter.
class ListaNoCliqueF3 : public QObject {
public:
  explicit ListaNoCliqueF3(QWidget* Campo) : QObject(Campo), campo_(Campo) {
    Campo->setProperty(kPropriedade, QVariant::fromValue<QObject*>(this));
    Campo->installEventFilter(this);
  }
  static void Instala(QWidget* Campo) {
    if (Campo && !DoCampo(Campo)) new ListaNoCliqueF3(Campo);
  }
  // The field's list loses the activation with the mouse pressed on the field. A
  // press the field has not seen yet is the click that closed the list; one it
  // has seen found the list open and opens nothing already.
  static void FechadaNoClique(QWidget* Campo) {
    if (ListaNoCliqueF3* l = DoCampo(Campo); l && !l->pressionado_) l->fechouNoClique_ = true;
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != campo_) return false;
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      const bool fechouAgora = fechouNoClique_, entrouAgora = entrouNoClique_;
      fechouNoClique_ = entrouNoClique_ = false;
      pressionado_ = true;
      semLista_ = !fechouAgora && !entrouAgora && campo_->hasFocus() && !(F3ComboSql && F3ComboSql->isVisible());
    } else if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      pressionado_ = false;
      const bool reabre = semLista_ && campo_->hasFocus() && campo_->isEnabled() &&
                          !(F3ComboSql && F3ComboSql->isVisible()) &&
                          campo_->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint());
      semLista_ = false;
      if (reabre) {
        QPointer<QWidget> campo(campo_);
        QTimer::singleShot(0, campo_, [campo] {
          if (campo && campo->hasFocus() && !(F3ComboSql && F3ComboSql->isVisible())) kv::EntraNoControle(campo);
        });
      }
    } else if (e->type() == QEvent::FocusOut) {
      // A press that never reached the field closes nothing of a later click.
      fechouNoClique_ = false;
    } else if (e->type() == QEvent::FocusIn) {
      // The focus a press gives reaches the field before the press: that click
      // entered the field (its entry ran, with or without a list) and enters it
      // no second time.
      entrouNoClique_ = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
    }
    return false;
  }

private:
  static constexpr const char* kPropriedade = "_kvListaNoClique";
  static ListaNoCliqueF3* DoCampo(QWidget* Campo) {
    return Campo ? static_cast<ListaNoCliqueF3*>(Campo->property(kPropriedade).value<QObject*>()) : nullptr;
  }

  QWidget* campo_;
  bool semLista_ = false;
  bool pressionado_ = false;    // a left press on the field not released yet
  bool fechouNoClique_ = false;  // the list closed by a press still to reach the field
  bool entrouNoClique_ = false;  // the focus came with the press now reaching the field
};
}  // namespace

TF3ComboSql::TF3ComboSql(QWidget* owner) : TForm(owner, QStringLiteral("F3ComboSql")) {
  setupUi(this);
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  EnterMudaCampo = false;
  EscFechaModal = false;
  Lista->SetDataSource(&DsQuery);
  Lista->SetReadOnly(true);
  Lista->SetOptions(dgRowSelect | dgAlwaysShowSelection);
  Lista->DefaultDrawing = false;
  Lista->OnDrawColumnCell = [this](QObject*, const QRect& r, int c, TColumn* col, TGridDrawState s) {
    if (s & gdSelected) {
      Lista->Canvas()->Brush.Color = clYellow;
      Lista->Canvas()->Font.Color = clBlack;
    }
    Lista->DefaultDrawColumnCell(r, c, col, s);
  };
  kv::Eventos(EditF2)->OnKeyPress = [this](QObject* s, QChar& k) { F2Press(s, k); };
  kv::Eventos(Lista)->OnKeyPress = [this](QObject* s, QChar& k) { F2Press(s, k); };
  kv::Eventos(EditF2)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { EditF2KeyDown(s, k, sh); };
  kv::Eventos(Lista)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { ListaKeyDown(s, k, sh); };
  kv::Eventos(EditF2)->OnExit = [this](QObject* s) { EditF2Exit(s); };
  kv::Eventos(Lista)->OnExit = [this](QObject* s) { ListaExit(s); };
  kv::Eventos(Lista)->OnMouseMove = [](QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); };
  connect(Lista, &QAbstractItemView::doubleClicked, this,
          kv::protegido([this](const QModelIndex&) { DbgF3DblClick(Lista); }));
  connect(BtFechar, &QToolButton::clicked, this, kv::protegido([this](bool) { BtFecharClick(BtFechar); }));
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  OnDeactivate = [this](QObject* s) { FormDeactivate(s); };
  FormCreate(this);
}

TF3ComboSql::~TF3ComboSql() {
  if (F3ComboSql == this) F3ComboSql = nullptr;
}

void TF3ComboSql::FormCreate(QObject*) {
  AjustaResolucao(this);
  if (Variaveis) {
    const QImage degradee = Variaveis->DegradeePadrao.Picture();
    if (!degradee.isNull()) ImagemTitulo1->setPixmap(QPixmap::fromImage(degradee));
  }
}

void TF3ComboSql::VerTabelaCombo(const QString& Tabela, const QString& Banco, const QString& Coluna,
                                 const QString& Filtro, int Largura, int Esquerda, int Topo, int Altura,
                                 QLineEdit* ControleDestino, bool SoLista, TField* CampoDestino, int TamanhoFonte,
                                 QWidget* ProximoControle, const QString& ColunaValor, QWidget* ControleRetorno,
                                 bool Distinto) {
  consulta_.Tabela = Tabela.toLower();
  // Its window says what it lists (the window system shows the title).
  SetCaption(TituloListaF3(Tabela, Coluna));
  consulta_.Coluna = Coluna;
  consulta_.ColunaValor = ColunaValor;
  consulta_.Filtro = Filtro;
  consulta_.Distinto = Distinto;
  controle_ = ControleDestino;
  campo_ = CampoDestino;
  soLista_ = SoLista;
  proximo_ = ProximoControle;
  retorno_ = ControleRetorno;
  localizou_ = false;
  entrada_ = kv::ControleEntrando();
  ListaNoCliqueF3::Instala(entrada_);
  if (TamanhoFonte != 0) {
    QFont f = EditF2->font();
    f.setPointSize(TamanhoFonte);
    EditF2->setFont(f);
    Lista->setFont(f);
  }
  TZConnection* conexao = &KvDb->Rede;
  switch (BancoDoCombo(Banco)) {
    case BancoCombo::Tmp:
      conexao = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
      break;
    case BancoCombo::Local:
      conexao = EscolheConexao(&KvDb->Local, &KvDb->Rede);
      break;
    default:
      break;
  }
  AbreConsulta(&Query, conexao, consulta_.Abertura(), false, true);
  EditF2->setText(campo_ ? campo_->AsString() : (controle_ ? controle_->text() : QString()));
  if (!EditF2->text().isEmpty()) {
    Query.Locate(consulta_.Coluna, EditF2->text());
    localizou_ = true;
  }
  setGeometry(Esquerda, Topo, Largura, Altura);
  Show();
}

QString TF3ComboSql::valorColuna(const QString& Coluna) const {
  if (!Query.Active() || Query.IsEmpty()) return QString();
  TField* f = Query.FindField(Coluna);
  return f ? f->AsString() : QString();
}

namespace {
// What the lookup's edit shows once a typed character lands in it: over the
// selection, else at the cursor (a backspace takes the selection or the
// character before the cursor).
QString TextoComTeclaF3(const QLineEdit* Edit, QChar Key) {
  QString t = Edit->text();
  int inicio = Edit->cursorPosition();
  int tamanho = 0;
  if (Edit->hasSelectedText()) {
    inicio = Edit->selectionStart();
    tamanho = int(Edit->selectedText().size());
  } else if (Key == QChar(8)) {
    if (inicio == 0) return t;
    --inicio;
    tamanho = 1;
  }
  return t.replace(inicio, tamanho, Key == QChar(8) ? QString() : QString(Key));
}
}  // namespace

void TF3ComboSql::F2Press(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(9)) return;
  if (Key == QChar(27)) {
    Key = QChar();
    Close();
    return;
  }
  // A control key (Ctrl+A, Ctrl+C) searches nothing.
  if (Key != QChar(8) && Key != QChar(13) && !Key.isPrint()) return;
  // Typing while the list has the focus is typing in the edit: the key goes
  // there, and the list is searched for what the edit then shows.
  if (Sender == Lista && Key != QChar(13) && (Key == QChar(8) || Key.isPrint())) {
    EditF2->setText(TextoComTeclaF3(EditF2, Key));
    EditF2->setFocus();
    EditF2->deselect();
    EditF2->setCursorPosition(int(EditF2->text().size()));
    digitou_ = true;
    AbreConsulta(&Query, Query.Connection(), consulta_.Busca(EditF2->text()), false, true);
    Key = QChar();
    return;
  }
  QString busca;
  bool recarrega = true;
  if (Key != QChar(13)) digitou_ = true;
  if (Key == QChar(8)) {
    recarrega = false;
    if (EditF2->text().isEmpty()) AbreConsulta(&Query, Query.Connection(), consulta_.Recarga(), false, true);
  } else if (Key == QChar(13)) {
    retorno_ = nullptr;
    segue_ = true;
    busca = EditF2->text();
  } else {
    busca = TextoComTeclaF3(EditF2, Key);
  }
  // Enter in the list takes the row the user moved to, so the list is not searched
  // again. Enter on the edit line takes only what the user typed: the row the list
  // happens to highlight first is no choice of his. A list with no row (a code
  // typed that the table lacks, a table not loaded yet) offers none: Enter there
  // is Enter on what was typed, which is not dropped.
  const bool naLinha = Sender == Lista && Query.Active() && !Query.IsEmpty();
  if (Key == QChar(13) && naLinha) recarrega = false;
  if (recarrega) AbreConsulta(&Query, Query.Connection(), consulta_.Busca(busca), false, true);
  if (Key != QChar(13)) return;
  Key = QChar();

  const EscritaF3 escrita(this);
  if (naLinha) {
    DbgF3DblClick(Sender);
  } else if (soLista_) {
    if (!EditF2->text().isEmpty()) {
      if (consulta_.Tabela == u"ibptax") {
        if (campo_ && campo_->AsString() != EditF2->text()) {
          campo_->DataSet()->Edit();
          campo_->SetAsString(EditF2->text());
          retorno_ = nullptr;
          Close();
        }
      } else {
        DbgF3DblClick(Sender);
      }
    } else if (localizou_) {
      limpaDestino();
    } else {
      Close();
    }
  } else {
    if (!EditF2->text().isEmpty()) {
      // A list that is not strict takes the typed text itself, not the first row
      // that starts with it ("Centro" stays "Centro" beside "Centro Histórico"):
      // it goes where a choice would, the field, else the edit. A row is taken
      // from the list itself (Enter or a double click there).
      if (campo_) {
        if (campo_->AsString() != EditF2->text()) {
          campo_->DataSet()->Edit();
          campo_->SetAsString(EditF2->text());
        }
        retorno_ = nullptr;
      } else if (controle_) {
        controle_->setText(EditF2->text());
      }
      Close();
    } else if (localizou_) {
      limpaDestino();
    } else {
      if (controle_) controle_->setText(QString());
      Close();
    }
  }
  Abort();
}

void TF3ComboSql::DbgF3DblClick(QObject*) {
  const EscritaF3 escrita(this);
  // A list with no row offers nothing to take: the field stays as it was.
  if (!Query.Active() || Query.IsEmpty()) {
    Close();
    return;
  }
  segue_ = true;
  const QString mostrado = valorColuna(consulta_.Coluna);
  EditF2->setText(mostrado);
  if (campo_) {
    if (mostrado != campo_->AsString()) {
      campo_->DataSet()->Edit();
      campo_->SetAsString(consulta_.ColunaValor.isEmpty() ? mostrado : valorColuna(consulta_.ColunaValor));
      retorno_ = nullptr;
    }
  } else {
    if (controle_) controle_->setText(mostrado);
    retorno_ = nullptr;
  }
  Close();
}

void TF3ComboSql::limpaDestino() {
  segue_ = true;
  if (campo_) {
    campo_->DataSet()->Edit();
    campo_->SetAsString(QString());
  } else if (controle_) {
    controle_->setText(QString());
  }
  retorno_ = nullptr;
  Close();
}

void TF3ComboSql::EditF2KeyDown(QObject*, int& Key, TShiftState) {
  if (Key == VK_DOWN || Key == VK_TAB) {
    Key = 0;
    Lista->setFocus();
  }
}

void TF3ComboSql::ListaKeyDown(QObject*, int& Key, TShiftState Shift) {
  // Ctrl+A selects the edit's text, to be typed over.
  if (Key == 'A' && (Shift & ssCtrl) && !(Shift & ssAlt)) {
    Key = 0;
    EditF2->setFocus();
    EditF2->selectAll();
    return;
  }
  if (Key == VK_UP && Query.RecNo() <= 1) {
    Key = 0;
    FocaCampo(EditF2, QStringLiteral("N"));
  }
}

// The focus stays inside the list until it closes.
void TF3ComboSql::EditF2Exit(QObject*) {
  if (!fechando_ && isVisible()) Lista->setFocus();
}

void TF3ComboSql::ListaExit(QObject*) {
  if (!fechando_ && isVisible()) EditF2->setFocus();
}

void TF3ComboSql::BtFecharClick(QObject*) { Close(); }

void TF3ComboSql::FormShow(QObject*) { FocaCampo(EditF2, QStringLiteral("N")); }

void TF3ComboSql::FormDeactivate(QObject*) {
  // A choice being written may ask first (a register's "deseja realmente
  // alterar"): its question takes the activation, and the list waits for the
  // answer instead of taking the typed text again under it.
  if (fechando_ || escrevendo_) return;
  if (entrada_ && (QGuiApplication::mouseButtons() & Qt::LeftButton) &&
      entrada_->rect().contains(entrada_->mapFromGlobal(QCursor::pos())))
    ListaNoCliqueF3::FechadaNoClique(entrada_);
  if (digitou_ && !EditF2->text().isEmpty()) {
    tomaDigitado();
    return;
  }
  Close();
}

// A click on another field while something is typed in the list keeps it, as Enter
// would (the row listed for it in a strict list, the typed text where the list is
// not strict), instead of dropping every key typed; the focus stays where the
// click went.
void TF3ComboSql::tomaDigitado() {
  const EscritaF3 escrita(this);
  fica_ = true;
  const QString digitado = EditF2->text();
  AbreConsulta(&Query, Query.Connection(), consulta_.Busca(digitado), false, true);
  if (soLista_ && Query.Active() && !Query.IsEmpty() && consulta_.Tabela != u"ibptax") {
    DbgF3DblClick(EditF2);
    return;
  }
  if (!soLista_ || consulta_.Tabela == u"ibptax") {
    if (campo_) {
      if (campo_->AsString() != digitado) {
        campo_->DataSet()->Edit();
        campo_->SetAsString(digitado);
      }
    } else if (controle_) {
      controle_->setText(digitado);
    }
  }
  Close();
}

void TF3ComboSql::FormClose(QObject*, TCloseAction& Action) {
  fechando_ = true;
  // The next control only after a choice or Enter: a list closed by Esc, its close
  // button or another window (a message) leaves the focus in its field, so that no
  // list opens the next one by itself.
  if (!fica_) {
    if (retorno_) FocaCampo(retorno_, QStringLiteral("N"));
    else if (proximo_ && segue_) FocaCampo(proximo_, QStringLiteral("N"));
  }
  Query.Close();
  Action = caFree;
}

void MostraComboF3(const QString& Tabela, const QString& Banco, const QString& Coluna, const QString& Filtro,
                   int Largura, int Esquerda, int Topo, int Altura, QLineEdit* ControleDestino, bool SoLista,
                   TField* CampoDestino, int TamanhoFonte, QWidget* ProximoControle, int, const QString& ColunaValor,
                   QWidget* ControleRetorno, bool Distinto) {
  if (F3ComboSql) F3ComboSql->Close();
  QWidget* dono = ControleDestino ? ControleDestino->window() : (ProximoControle ? ProximoControle->window() : nullptr);
  F3ComboSql = new TF3ComboSql(dono);
  F3ComboSql->VerTabelaCombo(Tabela, Banco, Coluna, Filtro, Largura, Esquerda, Topo, Altura, ControleDestino, SoLista,
                             CampoDestino, TamanhoFonte, ProximoControle, ColunaValor, ControleRetorno, Distinto);
  Abort();
}

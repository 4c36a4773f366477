#include "common/gui/F3Sql.h"
#include "platform/gui/KvAreaTela.h"

#include "db/UntFuncoesSql_Lancamento.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/GrTeclado.h"
#include "common/gui/KvFaceBotao.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"

namespace {

AberturaTabela& aberturaTabela() {
  static AberturaTabela a;
  return a;
}

TZConnection* conexaoDe(BancoF3 b) {
  switch (b) {
    case BancoF3::Tmp:
      return EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
    case BancoF3::Local:
      return EscolheConexao(&KvDb->Local, &KvDb->Rede);
    default:
      return &KvDb->Rede;
  }
}

}  // namespace

void DefineAbreTabela(AberturaTabela Abertura) { aberturaTabela() = std::move(Abertura); }

void AbreTabela(const QString& Tabela, const QString& Modo, const QString& Direito, QWidget* Grade,
                const QString& Busca) {
  if (aberturaTabela()) aberturaTabela()(Tabela, Modo, Direito, Grade, Busca);
}

TF3AjudaSql::TF3AjudaSql(QWidget* owner) : TForm(owner, QStringLiteral("F3AjudaSql")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  EnterMudaCampo = false;
  EscFechaModal = false;
  DbgF3->SetDataSource(&DsQuery);
  DbgF3->SetReadOnly(true);
  DbgF3->SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
  for (QWidget* w : {static_cast<QWidget*>(DbgF3), static_cast<QWidget*>(EditF2), static_cast<QWidget*>(EditF2Aux),
                     static_cast<QWidget*>(EditF2Aux1), static_cast<QWidget*>(EditF2Aux2)}) {
    kv::Eventos(w)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
    kv::Eventos(w)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  }
  kv::Eventos(EditF2)->OnEnter = [this](QObject* s) { EditF2Enter(s); };
  for (int n = 2; n <= 4; ++n) kv::Eventos(Caixa(n))->OnEnter = [this, n](QObject*) { EditF2AuxEnter(n); };
  kv::Eventos(EditF2)->OnDblClick = [this](QObject* s) { EditF2Click(s); };
  DbgF3->OnCellClick = [this](TColumn* c) { DbgF3CellClick(c); };
  // The row the user reaches with the keyboard is picked as a clicked one is:
  // box 1 follows the grid's highlight, so "Aceitar" takes the row in view
  // instead of an empty or earlier box.
  kv::Eventos(DbgF3)->OnEnter = [this](QObject*) { segueGrade(); };
  Query.AfterScroll = [this](TDataSet*) {
    if (DbgF3->hasFocus()) segueGrade();
  };
  kv::Eventos(ImSiga)->OnClick = [this](QObject* s) { DbgF3DblClick(s); };
  kv::Eventos(ImAceitar)->OnClick = [this](QObject* s) { AceitaClick(s); };
  kv::Eventos(ImEditar)->OnClick = [this](QObject* s) {
    if (ImEditar->isEnabled()) EditarClick(s);
  };
  kv::Eventos(ImSaida)->OnClick = [this](QObject* s) { SaidaF2Click(s); };
  // Every mouse movement, as every key, restarts the idle timer; a right click on
  // the panel, the grid, the boxes or the buttons opens that control's help page.
  QList<QWidget*> controles = findChildren<QWidget*>();
  controles << this;
  for (QWidget* w : controles) {
    kv::TEventosControle* e = kv::Eventos(w);
    e->OnMouseMove = [antes = e->OnMouseMove](QObject* s, TShiftState sh, int x, int y) {
      kv::ReiniciaOcioso();
      if (antes) antes(s, sh, x, y);
    };
  }
  for (QWidget* w : {static_cast<QWidget*>(PnF2), static_cast<QWidget*>(DbgF3), static_cast<QWidget*>(EditF2),
                     static_cast<QWidget*>(EditF2Aux), static_cast<QWidget*>(EditF2Aux1),
                     static_cast<QWidget*>(EditF2Aux2), static_cast<QWidget*>(ImSiga),
                     static_cast<QWidget*>(ImAceitar), static_cast<QWidget*>(ImEditar),
                     static_cast<QWidget*>(ImSaida)}) {
    kv::TEventosControle* e = kv::Eventos(w);
    e->OnMouseDown = [this, w, antes = e->OnMouseDown](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      if (b == mbRight) SocorroKelvor(w);
      else if (antes) antes(s, b, sh, x, y);
    };
  }
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  FormCreate(this);
}

TF3AjudaSql::~TF3AjudaSql() = default;

QLineEdit* TF3AjudaSql::Caixa(int n) const {
  switch (n) {
    case 1:
      return EditF2;
    case 2:
      return EditF2Aux;
    case 3:
      return EditF2Aux1;
    default:
      return EditF2Aux2;
  }
}

int TF3AjudaSql::caixaDe(QObject* w) const {
  for (int n = 1; n <= 4; ++n)
    if (Caixa(n) == w) return n;
  return 0;
}

void TF3AjudaSql::FormCreate(QObject*) {
  AjustaResolucao(this);
  const QList<std::pair<TImageGen*, QString>> botoes{{ImSiga, QStringLiteral("F3Siga")},
                                                     {ImAceitar, QStringLiteral("F3Aceite")},
                                                     {ImEditar, QStringLiteral("F3Editar")},
                                                     {ImSaida, QStringLiteral("F3Saida")}};
  const QStringList legendas{QStringLiteral("Siga"), QStringLiteral("Aceitar"), QStringLiteral("Editar"),
                             QStringLiteral("Saída")};
  for (int i = 0; i < botoes.size(); ++i) {
    CarregaImagemBotao(botoes[i].first,
                       CaminhoPrograma(QStringLiteral("\\btn\\") + ChaveModulo + u'\\' + botoes[i].second), nullptr,
                       true, QString());
    FaceLegendaBotao(botoes[i].first, legendas.at(i), 100, 36);
  }
  modoTexto_ = false;
  // A user who sees only some of the group's companies sees only their rows.
  if (Variaveis && Variaveis->EmpresaVisivel.size() != Variaveis->EmpresaGrupo.size()) {
    Query.OnFilterRecord = [](TDataSet* d, bool& Aceita) {
      if (TField* f = d->FindField(QStringLiteral("Empresa")))
        Aceita = Variaveis->EmpresaVisivel.contains(f->AsString());
    };
    Query.SetFiltered(true);
  }
  if (Variaveis) {
    const QImage degradee = Variaveis->DegradeePadrao.Picture();
    if (!degradee.isNull()) ImRodape->setPixmap(QPixmap::fromImage(degradee));
    kv::DefineCorFonteControle(PnRodape, Variaveis->CorLetraDegradee.FontColor);
  }
}

void TF3AjudaSql::abre(const QString& Sql) {
  if (Parametros.isEmpty()) {
    AbreConsulta(&Query, conexao_, Sql, false, true);
    return;
  }
  ParametrosSql p;
  for (const auto& [nome, valor] : Parametros) p.append({nome, valor});
  AbreConsultaParametros(&Query, conexao_, Sql, p);
}

QString TF3AjudaSql::VerTabelaNovoSql(const QString& Tabela, const QString& Banco, const QString& Coluna1,
                                      const QString& Coluna2, const QString& Coluna3, const QString& Titulo,
                                      int Largura1, int Largura2, int Largura3, int LarguraBase, TField* CampoDestino,
                                      const QString& Retorno, const QString& Filtro, QLineEdit* ControleDestino,
                                      const QString& Oculta, bool DuploCliqueEscolhe, const QString& TabelaEdicao,
                                      const QString& Direito, const QString& Coluna4, int Largura4) {
  consulta_.Oculta = Oculta.isEmpty() ? QString() : Tabela + u'.' + Oculta;
  duploClique_ = DuploCliqueEscolhe;
  if (duploClique_)
    connect(DbgF3, &QAbstractItemView::doubleClicked, this,
            kv::protegido([this](const QModelIndex&) { DbgF3DblClick(DbgF3); }));
  consulta_.Tabela = Tabela.toLower();
  consulta_.Colunas = {Coluna1, Coluna2, Coluna3, Coluna4};
  consulta_.Filtro = Filtro;
  larguras_ = {Largura1, Largura2, Largura3, Largura4};
  larguraBase_ = LarguraBase;
  retorno_ = Retorno;
  consulta_.Retorno = Retorno;
  campo_ = CampoDestino;
  controle_ = ControleDestino;
  tabelaEdicao_ = TabelaEdicao;

  // The edit button: the table's register for a user with its right.
  if (!TabelaEdicao.isEmpty() && TemDireito(Direito, false)) {
    ImEditar->setToolTip(QStringLiteral("Acesso a Tabela [") + TabelaEdicao + u']');
    HabilitaBotao(ImEditar, QStringLiteral("true"), QStringLiteral("40"));
    direito_ = Direito;
  } else if (TabelaEdicao.isEmpty()) {
    ImEditar->setToolTip(QStringLiteral("Acesso a Tabela"));
    HabilitaBotao(ImEditar, QStringLiteral("false"), QStringLiteral("40"));
    direito_.clear();
  }

  const std::array<QLabel*, 4> legendas{Label1, Label2, Label3, Label4};
  for (int i = 0; i < 4; ++i) {
    legendas[i]->clear();
    if (consulta_.Colunas[i].isEmpty()) continue;
    legendas[i]->setText(consulta_.Colunas[i]);
    legendas[i]->setVisible(true);
    Caixa(i + 1)->setVisible(true);
  }

  conexao_ = conexaoDe(BancoDaAjudaF3(Banco));
  abre(consulta_.Principal());
  SetCaption(Titulo.trimmed().isEmpty() ? TituloListaF3(Tabela, Coluna1) : Titulo);

  // Box 1 opens on what the target holds, as it was typed: a code typed and
  // then looked up is searched, the grid stands on its row and Enter takes it.
  // A target, field or edit, that holds another column than the one searched
  // (an id under a list of names) shows its own row's name, the grid standing
  // on that row, or nothing when no row holds it: never the id, never another
  // row's name.
  const QString atual = campo_ ? campo_->AsString() : controle_ ? controle_->text() : QString();
  if (!atual.trimmed().isEmpty() && MaiusculoSemAspas(retorno_) == MaiusculoSemAspas(Coluna1)) {
    EditF2->setText(atual);
    // Its row among those listed; else the rows its search finds.
    if (!Query.Active() || !Query.Locate(retorno_, atual.trimmed())) {
      abre(consulta_.Busca(1, atual));
      if (!Query.Active() || Query.IsEmpty()) abre(consulta_.Principal());
    }
  } else if (!atual.trimmed().isEmpty() && Query.Active() && Query.FindField(retorno_)) {
    bool achou = Query.Locate(retorno_, atual.trimmed());
    if (!achou) {
      // Its row beyond the first ones listed: that row alone.
      abre(consulta_.DoRetorno(atual));
      achou = Query.Active() && !Query.IsEmpty();
      if (!achou) abre(consulta_.Principal());
    }
    EditF2->setText(achou                                       ? Query.Fields(0)->AsString()
                    : InteiroDoTexto(atual.trimmed()).has_value() ? QString()
                                                                  : atual);
  } else {
    EditF2->setText(atual);
  }
  sqlAbertura_ = Query.SQL.Text();
  MontaTelaSql(0);
  ShowModal();
  return resultado_;
}

namespace {
// The base the lookup is laid out on when its panel (the window's width less its
// margins) may be at most LarguraPainelMaxima wide: the caller's, narrowed with
// its columns where the window would pass the screen's edges and cut off the
// buttons.
int baseNaLargura(int LarguraBase, const QList<int>& Percentuais, int LarguraPainelMaxima) {
  auto painel = [&](int base) { return CalculaLayoutAjudaF3(LarguraJanelaAjudaF3(base, Percentuais)).LarguraPainel; };
  if (LarguraPainelMaxima <= 0 || LarguraBase <= 0 || painel(LarguraBase) <= LarguraPainelMaxima) return LarguraBase;
  const int janela = LarguraJanelaAjudaF3(LarguraBase, Percentuais);
  const int folga = painel(LarguraBase) - janela;
  int base = qMax(1, int(qint64(LarguraBase) * qMax(1, LarguraPainelMaxima - folga) / janela));
  while (base > 1 && painel(base) > LarguraPainelMaxima) --base;
  return base;
}
}  // namespace

void TF3AjudaSql::MontaTelaSql(int Indice) {
  // Each shown column at least as wide as its title (a small percentage of the
  // base left "Empresa" a few pixels wide); the window widens to hold them.
  QFont negrito = DbgF3->horizontalHeader()->font();
  negrito.setBold(true);
  const QFontMetrics titulo(negrito);
  std::array<int, 4> percentuais = larguras_;
  QList<int> mostradas;
  for (int i = 0; i < 4; ++i) {
    if (consulta_.Colunas[i].isEmpty()) continue;
    const TField* f = Query.Active() ? Query.FindField(consulta_.Colunas[i]) : nullptr;
    const QString legenda = f ? f->DisplayLabel() : consulta_.Colunas[i];
    const int precisa = titulo.horizontalAdvance(legenda) + 16;
    if (larguraBase_ > 0 && LarguraColunaF3(percentuais[i], larguraBase_) < precisa)
      percentuais[i] = (precisa * 100 + larguraBase_ - 1) / larguraBase_;
    mostradas << percentuais[i];
  }
  // The window within the screen's free area: the columns narrow with it, the
  // four buttons stay in sight.
  int base = larguraBase_;
  const QRect area = kv::AreaLivreDaJanela(this);
  if (!area.isEmpty()) {
    const QMargins m = layout() ? layout()->contentsMargins() : QMargins();
    base = baseNaLargura(larguraBase_, mostradas, area.width() - m.left() - m.right());
  }
  const LayoutAjudaF3 l = CalculaLayoutAjudaF3(LarguraJanelaAjudaF3(base, mostradas));
  DbgF3->setFixedWidth(l.LarguraGrade);
  for (TImageGen* b : {ImSiga, ImAceitar, ImEditar, ImSaida}) b->setFixedWidth(l.LarguraBotao);
  PnF2->setVisible(true);
  PnF2->setFixedWidth(l.LarguraPainel);
  adjustSize();
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect tela = s->geometry();
    // The client area's place, as the fitting below reads it: a move of a window
    // already shown would place its frame there, and each search would lower it
    // by its title bar.
    setGeometry(QRect(QPoint((tela.width() - width()) / 2, (tela.height() - (height() + 100)) / 2 + 100), size()));
  }
  if (!area.isEmpty()) setGeometry(kv::EncaixaNaArea(geometry(), QMargins(), area));
  if (EditF2->text().isEmpty() && Query.Active()) Query.First();

  if (!consulta_.Oculta.isEmpty())
    if (TField* f = Query.FindField(consulta_.Oculta.mid(consulta_.Oculta.indexOf(u'.') + 1).left(40)))
      f->SetVisible(false);
  // The return column selected only to be transferred is not shown.
  if (const QString r = consulta_.RetornoOculto(); !r.isEmpty())
    if (TField* f = Query.FindField(r)) f->SetVisible(false);
  DbgF3->Columns().RebuildColumns();
  const QList<TColumn*> colunas = DbgF3->ColunasVisiveis();
  for (TColumn* c : colunas) {
    c->Title.Alignment = taCenter;
    for (int i = 0; i < 4; ++i)
      if (!consulta_.Colunas[i].isEmpty() &&
          MaiusculoSemAspas(c->FieldName()) == MaiusculoSemAspas(consulta_.Colunas[i]))
        c->SetWidth(LarguraColunaF3(percentuais[i], base));
  }
  auto largura = [&](int i) { return i < colunas.size() ? colunas.at(i)->Width() : 0; };
  EditF2->setFixedWidth(consulta_.Colunas[1].isEmpty() ? l.LarguraGrade : largura(0));
  for (int n = 2; n <= 4; ++n)
    if (!consulta_.Colunas[n - 1].isEmpty()) Caixa(n)->setFixedWidth(largura(n - 1));
  if (Variaveis) FormataTituloGrade(DbgF3, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, Indice);
}

QString TF3AjudaSql::valorRetorno() const {
  TField* f = Query.FindField(retorno_);
  return f ? f->AsString() : QString();
}

void TF3AjudaSql::KeyPress(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  if (TeclaDeFora && !Key.isNull() && TeclaDeFora(Key)) {
    Key = QChar();
    return;
  }
  if (Key == QChar(27)) {
    Key = QChar();
    Close();
    return;
  }
  if (Key == QChar(19)) {
    Key = QChar();
    SaidaF2Click(Sender);
    return;
  }
  if (Key == QChar(1)) {
    Key = QChar();
    AceitaClick(Sender);
    Close();
    return;
  }
  const int n = caixaDe(Sender);
  if (n > 0 && Key != QChar(9)) {
    QLineEdit* caixa = Caixa(n);
    if (Key == QChar(8)) {
      if (caixa->text().isEmpty()) {
        abre(consulta_.Recarga(n));
        MontaTelaSql(n - 1);
      }
    } else {
      QString texto;
      if (Key == QChar(13)) texto = TiraEspacos(caixa->text()).isEmpty() ? QString() : caixa->text();
      // What the box holds once the key is in: over its selection (the text the
      // box opened with, selected on entry) or at its cursor, never after it.
      else texto = TextoAposTecla(caixa->text(), caixa->cursorPosition(), caixa->selectionStart(),
                                  int(caixa->selectedText().size()), Key);
      abre(consulta_.Busca(n, texto));
      MontaTelaSql(n - 1);
    }
  }
  if (Key == QChar(13)) {
    Key = QChar();
    if (!Query.Active() || Query.IsEmpty()) return;
    modoTexto_ = true;
    EditF2->setText(valorRetorno());
    porEnter_ = true;
    DbgF3DblClick(Sender);
  }
}

void TF3AjudaSql::KeyDown(QObject* Sender, int& Key, TShiftState Shift) {
  const int n = caixaDe(Sender);
  if (Key == VK_DOWN && n > 0) {
    Key = 0;
    DbgF3->setFocus();
  } else if (Key == VK_UP && Sender == DbgF3 && Query.RecNo() <= 1) {
    Key = 0;
    FocaCampo(EditF2, QStringLiteral("N"));
  } else if (Key == VK_TAB && n == 1) {
    Key = 0;
    if (EditF2Aux->isVisible()) EditF2Aux->setFocus();
    else DbgF3->setFocus();
  } else if (Shift == ssAlt) {
    if (Key == 'S') {
      Key = 0;
      DbgF3DblClick(Sender);
    } else if (Key == 'A') {
      Key = 0;
      AceitaClick(Sender);
    } else if (Key == 'E' && ImEditar->isEnabled()) {
      Key = 0;
      EditarClick(Sender);
    }
  }
}

void TF3AjudaSql::EditF2Enter(QObject*) {
  // The rows the lookup opened on for the target's value stay until a search.
  const QString sql = Query.SQL.Text().toLower();
  if (sql != consulta_.Principal().toLower() && sql != sqlAbertura_.toLower()) abre(consulta_.Principal());
  MontaTelaSql(0);
}

void TF3AjudaSql::EditF2AuxEnter(int Caixa) {
  abre(consulta_.DaColuna(Caixa));
  MontaTelaSql(Caixa - 1);
}

void TF3AjudaSql::EditF2Click(QObject*) {
  AbreTeclado(EditF2, EditF2->y(), EditF2->x(), QStringLiteral("N"), QString());
}

void TF3AjudaSql::DbgF3CellClick(TColumn*) { EditF2->setText(valorRetorno()); }

void TF3AjudaSql::segueGrade() {
  if (Query.Active() && !Query.IsEmpty()) EditF2->setText(valorRetorno());
}

void TF3AjudaSql::DbgF3DblClick(QObject*) {
  const QString valor = modoTexto_ ? EditF2->text() : valorRetorno();
  if (controle_) {
    controle_->setText(valor);
  } else if (campo_) {
    TDataSet* d = campo_->DataSet();
    if (campo_->ReadOnly() && d->State() != dsInsert)
      MostraMensagem(TextoCampoSomenteLeitura(SessaoDoPrograma().Apelido(), campo_->DisplayLabel()),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, DbgF3);
    // A field that cannot take the value keeps its own.
    try {
      if (d->State() == dsBrowse) d->Edit();
      campo_->SetAsString(valor);
    } catch (const EAbort&) {
      throw;
    } catch (...) {
    }
  }
  resultado_ = valor;
  PnF2->setVisible(false);
  SetModalResult(mrOk);
}

void TF3AjudaSql::AceitaClick(QObject* Sender) {
  // "Aceitar o que foi digitado": the text of the first box is transferred as
  // typed (the register stays on "Editar"). With nothing typed the row in view
  // is what the clerk accepts: an empty text would only empty the field.
  modoTexto_ = !(EditF2->text().trimmed().isEmpty() && Query.Active() && !Query.IsEmpty());
  DbgF3DblClick(Sender);
}

void TF3AjudaSql::EditarClick(QObject*) {
  if (consulta_.Tabela.contains(QLatin1String("senhagr"))) {
    TField* recno = Query.FindField(QStringLiteral("recno"));
    AbreTabela(consulta_.Tabela, QString(), direito_, DbgF3, recno ? recno->AsString() : QString());
  } else {
    const QString busca = tabelaEdicao_ == QLatin1String("fornec")
                              ? EditF2->text()
                              : (Query.FieldCount() > 0 && !Query.IsEmpty() ? Query.Fields(0)->AsString() : QString());
    // The register takes the screen while it is open; the lookup comes back after.
    hide();
    AbreTabela(tabelaEdicao_, QStringLiteral("M"), direito_, DbgF3, busca);
  }
  // What the register saved is listed before the lookup shows again: a table
  // filled there is not told empty once more.
  if (Query.Active()) Query.Refresh();
  else abre(consulta_.Principal());
  MontaTelaSql(0);
  show();
  raise();
  activateWindow();
}

void TF3AjudaSql::SocorroKelvor(QWidget* Controle) { ChamaAjuda(QStringLiteral("0"), Controle->objectName()); }

void TF3AjudaSql::SaidaF2Click(QObject*) {
  PnF2->setVisible(false);
  Close();
}

void TF3AjudaSql::FormShow(QObject*) {
  if (PnF2->isVisible()) EditF2->setFocus();
  if (!Query.Active() || Query.IsEmpty())
    MostraMensagem(TextoAjudaF3Vazia(), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, EditF2);
  if (EditF2->text().isEmpty()) Query.First();
}

void TF3AjudaSql::FormClose(QObject*, TCloseAction& Action) {
  Query.Close();
  Action = caHide;
}

QString AbreAjudaF3(const QString& Tabela, const QString& Banco, const QString& Coluna1, const QString& Coluna2,
                    const QString& Coluna3, const QString& Titulo, int Largura1, int Largura2, int Largura3,
                    int LarguraBase, TField* CampoDestino, const QString& Retorno, const QString& Filtro,
                    QLineEdit* ControleDestino, const QString& Oculta, bool DuploCliqueEscolhe,
                    const QString& TabelaEdicao, const QString& Direito, const QString& Coluna4, int Largura4) {
  TF3AjudaSql janela;
  return janela.VerTabelaNovoSql(Tabela, Banco, Coluna1, Coluna2, Coluna3, Titulo, Largura1, Largura2, Largura3,
                                 LarguraBase, CampoDestino, Retorno, Filtro, ControleDestino, Oculta,
                                 DuploCliqueEscolhe, TabelaEdicao, Direito, Coluna4, Largura4);
}

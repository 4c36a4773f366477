#include "common/gui/UntFuncoesGenericasForm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QWidget>

#include <QComboBox>
#include <QHeaderView>
#include <functional>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Consultas.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvDialogo.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"

QMenu* CursoMenu = nullptr;
QAction* HelpFoco = nullptr;
QAction* HelpTotal = nullptr;

namespace {
// Runs one step of a routine whose steps each ignore their own errors.
template <typename F>
void ignorandoErros(F&& f) {
  try {
    f();
  } catch (const EAbort&) {
    throw;
  } catch (const kv::EProgramaEncerrado&) {
    throw;
  } catch (...) {
  }
}

// Upper case of the letters a-z only, as the list searches compare.
QString maiusculoAscii(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return r;
}

void escalaWidget(QWidget* w, int m, int d) {
  const QRect g = w->geometry();
  w->setGeometry(g.x() * m / d, g.y() * m / d, g.width() * m / d, g.height() * m / d);
  if (w->testAttribute(Qt::WA_SetFont)) {
    QFont f = w->font();
    if (f.pixelSize() > 0) f.setPixelSize(std::max(1, f.pixelSize() * m / d));
    else if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * m / d);
    w->setFont(f);
  }
}

bool estadoMinimizado(TWindowState e) { return e == wsMinimized; }
}  // namespace

int DivisorResolucao(int Largura, int Altura) {
  struct Linha {
    int l, a, d;
  };
  static constexpr Linha tabela[] = {
      {1600, 900, 70}, {1440, 900, 70}, {1366, 768, 90}, {1360, 768, 85}, {1280, 800, 80},
      {1280, 768, 85}, {1280, 720, 90}, {1024, 768, 83}, {960, 600, 107}, {800, 600, 112},
  };
  for (const auto& t : tabela)
    if (t.l == Largura && t.a == Altura) return t.d;
  if (Largura == 640) return -1;
  if (Altura <= 0) return 0;
  const double razao = static_cast<double>(Largura) / Altura;
  if (razao > 1.7) return 70;
  if (razao > 1.6) return 80;
  return 0;
}

void AjustaResolucao(QWidget* Formulario) { AjustaResolucao(Formulario, Screen->Width(), Screen->Height()); }

void AjustaResolucao(QWidget* Formulario, int LarguraTela, int AlturaTela) {
  ignorandoErros([] {
    TFormatSettings& f = FormatSettings();
    f.ThousandSeparator = QLatin1Char('.');
    f.DecimalSeparator = QLatin1Char(',');
    f.DateSeparator = QLatin1Char('/');
  });
  if (!Formulario) return;
  // Scroll ranges and double buffering have nothing to do on these screens.
  ignorandoErros([&] {
    const int d = DivisorResolucao(LarguraTela, AlturaTela);
    if (d == -1) {
      QFont f = Formulario->font();
      f.setFamily(QStringLiteral("Sans Serif"));
      f.setPointSize(7);
      Formulario->setFont(f);
      return;
    }
    if (d <= 0) return;
    Formulario->resize(Formulario->width() * 100 / d, Formulario->height() * 100 / d);
    if (Formulario->testAttribute(Qt::WA_SetFont)) {
      QFont f = Formulario->font();
      if (f.pixelSize() > 0) f.setPixelSize(std::max(1, f.pixelSize() * 100 / d));
      else if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * 100 / d);
      Formulario->setFont(f);
    }
    for (QWidget* w : Formulario->findChildren<QWidget*>())
      if (!w->isWindow()) escalaWidget(w, 100, d);
  });
}

void FocaCampo(QWidget* Campo, const QString& Abortar) {
  if (Campo) {
    const auto& s = kv::servicoControles();
    if (s.foca) s.foca(Campo);
  }
  if (Abortar.toUpper() == QLatin1String("S")) Abort();
}

void ColoreCampo(const QString& Modo, QWidget* Campo, TColor CorEntrada, TColor CorSaida, TColor CorEntradaSoLeitura,
                 TColor CorSaidaSoLeitura) {
  if (!Campo) return;
  const bool soLeitura = kv::ControleSoLeitura(Campo);
  const bool grade = qobject_cast<QAbstractItemView*>(Campo) != nullptr;
  ignorandoErros([&] {
    if (Modo == QLatin1String("1")) kv::DefineCorControle(Campo, soLeitura ? CorEntradaSoLeitura : CorEntrada);
    else kv::DefineCorControle(Campo, soLeitura ? CorSaidaSoLeitura : CorSaida);
  });
  if (!grade) kv::SelecionaTexto(Campo);
}

void CentralizaPainel(QWidget* Painel, QWidget* Foco, int Largura, int Altura, bool Mostrar, const QString& Abortar) {
  Screen->SetCursor(crDefault);
  if (Painel) {
    Painel->setEnabled(true);
    Painel->move((Largura - Painel->width()) / 2, (Altura - Painel->height()) / 2);
    if (Mostrar) {
      ignorandoErros([&] {
        Painel->setVisible(true);
        Painel->setEnabled(true);
        Painel->raise();
      });
      if (Foco) ignorandoErros([&] { FocaCampo(Foco, QStringLiteral("N")); });
    }
  }
  if (Abortar == QLatin1String("S")) Abort();
}

QString ArquivoAjuda(const QString& Topico) {
  return CaminhoPrograma(QStringLiteral("\\help\\") + Topico + QStringLiteral(".chm"));
}

void AbreMenuAjuda(QWidget* Remetente, QWidget* Formulario, TMouseButton Botao, const QString& Topico) {
  if (Botao != mbRight) return;
  if (Formulario) Formulario->setProperty("HelpFile", ArquivoAjuda(Topico));
  if (HelpFoco && Remetente) {
    HelpFoco->setProperty("Tag", kv::Tag(Remetente));
    HelpFoco->setToolTip(Remetente->toolTip());
  }
  if (HelpTotal) HelpTotal->setToolTip(Topico);
  if (CursoMenu) CursoMenu->popup(QCursor::pos());
}

QString ArquivoFundo(int Numero) {
  return CaminhoPrograma(QStringLiteral("\\bmp\\g") + QStringLiteral("%1").arg(Numero, 3, 10, QLatin1Char('0')) +
                         QStringLiteral(".jpg"));
}

void FundoAleatorio(QLabel* Imagem) {
  if (!Imagem) return;
  int n = QRandomGenerator::global()->bounded(40);
  if (n == 0) n = 1;
  const QString arquivo = ArquivoFundo(n);
  if (!QFile::exists(arquivo)) return;
  QPixmap p(arquivo);
  if (!p.isNull()) Imagem->setPixmap(p);
}

bool ExisteItemMarcado(const QListWidget* Lista) {
  if (!Lista) return false;
  for (int i = 0; i < Lista->count(); ++i)
    if (Lista->item(i)->checkState() == Qt::Checked) return true;
  return false;
}

int ProcuraItemLista(const QListWidget* Lista, const QString& Texto) {
  if (!Lista) return -1;
  const QString t = maiusculoAscii(Texto);
  for (int i = 0; i < Lista->count(); ++i)
    if (maiusculoAscii(Lista->item(i)->text()).contains(t)) return i;
  return -1;
}

int ProcuraLinhaMemo(const QPlainTextEdit* Memo, const QString& Texto) {
  if (!Memo) return -1;
  const QString t = maiusculoAscii(Texto);
  int i = 0;
  for (QTextBlock b = Memo->document()->begin(); b.isValid(); b = b.next(), ++i)
    if (maiusculoAscii(b.text()).contains(t)) return i;
  return -1;
}

bool ExisteItemLista(const QListWidget* Lista, const QString& Texto) {
  if (!Lista) return false;
  const QString t = TiraEspacos(MaiusculoSemAspas(Texto));
  for (int i = 0; i < Lista->count(); ++i)
    if (TiraEspacos(MaiusculoSemAspas(Lista->item(i)->text())) == t) return true;
  return false;
}

namespace {
// Opens the statement on a query of its own and hands each row's first column
// over (with the row number); false when it did not open. The query is freed.
bool paraCadaValor(TZConnection* Conexao, const QString& sql, const std::function<void(const QString&, int)>& fn) {
  auto* q = new TZQuery(Conexao);
  bool abriu = false;
  try {
    abriu = AbreConsulta(q, Conexao, sql);
    for (int n = 0; abriu && !q->Eof(); ++n) {
      fn(q->Fields(0)->AsString(), n);
      q->Next();
    }
  } catch (...) {
    LiberaConsultas(q);
    throw;
  }
  LiberaConsultas(q);
  return abriu;
}
}  // namespace

void PreencheComboSql(QComboBox* Combo, TZConnection* Conexao, const QString& Tabela, const QString& Campo,
                      const QString& Condicao, const QString& Ordem, bool ItemEmBranco, bool Limpar) {
  if (!Combo || !Conexao) return;
  const QString t = Tabela.toLower();
  QString sql = QStringLiteral("select ") + Campo + QStringLiteral(" from ") + t;
  if (Condicao.contains(QLatin1String("where"))) sql += QLatin1Char(' ') + Condicao;
  else if (!Condicao.isEmpty()) sql += QStringLiteral(" where ") + Condicao;
  sql += QStringLiteral(" order by ") + Campo + QLatin1Char(' ') + Ordem;
  if (!Conexao->Connected()) Conexao->Connect();
  // The values are collected first: a statement that does not open leaves the
  // combo box as it was.
  QStringList valores;
  if (!paraCadaValor(Conexao, sql.toLower(), [&](const QString& v, int) { valores << v; })) return;
  if (Limpar) Combo->clear();
  if (ItemEmBranco) Combo->addItem(QStringLiteral(" "));
  for (int i = 0; i < valores.size(); ++i) {
    const QString& v = valores[i];
    if ((i == 0 || v != valores[i - 1]) && Combo->findText(v, Qt::MatchExactly) < 0) Combo->addItem(v);
  }
}

void PreencheListaSql(QComboBox* Combo, TZConnection* Conexao, const QString& Tabela, const QString& Campo,
                      const QString& Condicao, bool Limpar) {
  if (!Combo || !Conexao) return;
  const bool capitaliza = Condicao == QLatin1String("Primeira Maiuscula");
  QString sql = QStringLiteral("select distinct ") + Campo + QStringLiteral(" from ") + Tabela.toLower();
  if (!Condicao.isEmpty() && !capitaliza) sql += QStringLiteral(" where ") + Condicao;
  sql += QStringLiteral(" order by ") + Campo;
  if (Limpar) Combo->clear();
  paraCadaValor(Conexao, sql.toLower(),
                [&](const QString& v, int) { Combo->addItem(capitaliza ? PrimeiraMaiuscula(v) : v); });
}

void PreencheListaDistintos(QListWidget* Lista, TZConnection* Conexao, const QString& Tabela, const QString& Campo,
                            const QString& Condicao, bool Marcado) {
  if (!Lista) return;
  if (!ChaveHalvani.isEmpty() && KvDb) Conexao = &KvDb->Rede;
  if (!Conexao) return;
  QString sql = QStringLiteral("select distinct ") + Campo + QStringLiteral(" from ") + Tabela.toLower();
  if (!Condicao.isEmpty()) sql += QStringLiteral("  where ") + Condicao;
  paraCadaValor(Conexao, sql, [&](const QString& v, int n) {
    if (Lista->findItems(v, Qt::MatchExactly).isEmpty()) {
      auto* item = new QListWidgetItem(v, Lista);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
    if (QListWidgetItem* item = Lista->item(n)) item->setCheckState(Marcado ? Qt::Checked : Qt::Unchecked);
  });
}

int IndiceColunaGrade(const TDBGrid* Grade, const QString& Campo) {
  const QString campo = maiusculoAscii(Campo);
  const int n = Grade ? Grade->Columns().Count() : 0;
  for (int i = 0; i < n; ++i)
    if (maiusculoAscii(Grade->Columns()[i]->FieldName()) == campo) return i;
  throw EKvErro(QStringLiteral("Índice de coluna fora dos limites (-1): ") + Campo);
}

void FormataTituloGrade(TDBGrid* Grade, TColor CorFundo, TColor CorFonte, int ColunaDestaque) {
  if (!Grade) return;
  TDBGridColumns& colunas = Grade->Columns();
  for (int i = 0; i < colunas.Count(); ++i) {
    TColumn* c = colunas[i];
    if (!c->Visible()) continue;
    c->Title.Alignment = taCenter;
    c->Title.Color = CorFundo;
    c->Title.Font.Color = CorFonte;
  }
  if (ColunaDestaque >= 0 && ColunaDestaque < colunas.Count()) {
    colunas[ColunaDestaque]->Title.Color = clGreen;
    colunas[ColunaDestaque]->Title.Font.Color = clWhite;
  }
  Grade->horizontalHeader()->viewport()->update();
}

bool FormularioAberto(const TForm* Formulario, TWindowState EstadoJanela, bool Trazer) {
  if (!Formulario) return false;
  TForm* achado = nullptr;
  for (TForm* f : Screen->ListaForms())
    if (f == Formulario) achado = f;
  if (!achado) return false;
  if (Trazer) {
    ignorandoErros([] {
      if (QWidget* w = QApplication::activeWindow()) w->activateWindow();
    });
    ignorandoErros([&] { achado->SetWindowState(EstadoJanela); });
    ignorandoErros([&] { achado->BringToFront(); });
    ignorandoErros([&] { achado->setFocus(); });
    ignorandoErros([&] {
      const bool invisivel = estadoMinimizado(EstadoJanela) && achado->BorderStyle() == bsNone;
      achado->SetVisible(!invisivel);
    });
  }
  return true;
}

bool FormularioAbertoNome(const QString& Nome, TWindowState EstadoJanela, bool Mostrar) {
  const QString nome = MinusculoSemAspas(Nome);
  for (TForm* f : Screen->ListaForms()) {
    if (MinusculoSemAspas(f->Name()) != nome) continue;
    if (Mostrar) {
      ignorandoErros([&] {
        f->SetVisible(true);
        f->SetWindowState(EstadoJanela);
        f->BringToFront();
        if (!estadoMinimizado(EstadoJanela)) f->activateWindow();
      });
    }
    return true;
  }
  return false;
}

bool FormularioAbertoTitulo(const QString& Titulo, TWindowState EstadoJanela, bool Fechar, const QString& Exato) {
  bool achou = false;
  const QString titulo = MinusculoSemAspas(Titulo);
  for (TForm* f : Screen->ListaForms()) {
    ignorandoErros([&] {
      const QString caption = f->Caption();
      if (caption.trimmed().isEmpty()) return;
      const bool casa = Exato == QLatin1String("S") ? MinusculoSemAspas(caption) == titulo : caption.contains(Titulo);
      if (!casa) return;
      achou = true;
      if (Fechar) {
        f->Close();
      } else {
        f->activateWindow();
        f->SetWindowState(EstadoJanela);
      }
    });
  }
  return achou;
}

bool JanelaAberta(const QString& Titulo) {
  for (TForm* f : Screen->ListaForms())
    if (f->Caption() == Titulo) return true;
  return false;
}

void FechaFormularios(const std::type_info& Classe, bool Liberar) {
  for (TForm* f : Screen->ListaForms()) {
    if (typeid(*f) != Classe) continue;
    ignorandoErros([&] {
      f->Close();
      if (Liberar && !f->Liberado()) f->Release();
    });
  }
}

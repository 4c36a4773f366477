#include "stock/gui/EstoqueAjustePreco.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControlesGauge.h"
#include "platform/gui/KvOciosoTela.h"
#include "stock/gui/EstoqueAjuste.h"

namespace {

struct ColunaPreco {
  const char* Titulo;
  const char* Campo;
};
constexpr ColunaPreco ColunasPreco[] = {{"Código", "codigo"},
                                        {"Descrição [ F3 ]", "descricao"},
                                        {"Código Fábrica", "codigofornecedor"},
                                        {"R$ atual", "precoatual"},
                                        {"R$ novo", "preconovo"}};
constexpr int ColPrecoNovo = 4;

QString dinheiroTelaPreco(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

}  // namespace

TEstoqueAjustePreco::TEstoqueAjustePreco(QWidget* owner) : TForm(owner, QStringLiteral("EstoqueAjustePreco")) {
  setupUi(this);
  SetBorderStyle(bsSizeable);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  LayoutAjuste->setStretchFactor(DbgEspecial, 1);  // the list takes the height the panels leave
  DbgEspecial->setColumnCount(int(std::size(ColunasPreco)));
  QStringList t;
  for (const ColunaPreco& c : ColunasPreco) t << QString::fromUtf8(c.Titulo);
  DbgEspecial->setHorizontalHeaderLabels(t);
  DbgEspecial->verticalHeader()->setVisible(false);
  DbgEspecial->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  Progresso->SetForeColor(6569500);
  AjusteSiga->OnClick = [this](QObject* s) { AjusteSigaClick(s); };
  AjusteSaida->OnClick = [this](QObject* s) { AjusteSaidaClick(s); };
  CapturaSiga->OnClick = [this](QObject* s) { CapturaSigaClick(s); };
  BuscaSiga->OnClick = [this](QObject* s) { BuscaSigaClick(s); };
  Excluir->OnClick = [this](QObject* s) { ExcluirClick(s); };
  Limpar->OnClick = [this](QObject* s) { LimparClick(s); };
  Gravar->OnClick = [this](QObject*) { DbgEspecial->setFocus(); };
  Cancelar->OnClick = [this](QObject*) { recarrega(); };
  Captura->OnClick = [this](QObject*) {
    PnBusca->setVisible(false);
    PnCaptura->setVisible(true);
    CapturaGrupo->setFocus();
  };
  ListasDaCapturaAjuste(CapturaGrupo, CapturaSubGrupo, CapturaFornecedor);
  // Keys and mouse moves in the window keep the idle timer from running out.
  kv::ReiniciaOciosoNaTela(this);
  Busca->OnClick = [this](QObject*) {
    PnCaptura->setVisible(false);
    PnBusca->setVisible(true);
    BuscaCodigo->setFocus();
  };
  for (TButton* b : {CapturaSaida, BuscaSaida})
    b->OnClick = [this](QObject*) {
      PnCaptura->setVisible(false);
      PnBusca->setVisible(false);
      DbgEspecial->setFocus();
    };
  QObject::connect(DbgEspecial, &QTableWidget::cellChanged, this,
                   kv::protegido([this](int l, int c) { precoNovoMudou(l, c); }));
  QObject::connect(DbgEspecial->horizontalHeader(), &QHeaderView::sectionClicked, this, kv::protegido([this](int c) {
                     if (c < 0 || c >= int(std::size(ColunasPreco))) return;
                     ordem_ = QString::fromLatin1(ColunasPreco[c].Campo);
                     recarrega();
                   }));
  QObject::connect(CbEmpresa, &QComboBox::currentTextChanged, this, kv::protegido([this](const QString&) {
                     if (mostrando_ || linhas_.isEmpty()) return;
                     mostrando_ = true;
                     CbEmpresa->setCurrentIndex(CbEmpresa->findText(linhas_.first().Empresa, Qt::MatchFixedString));
                     mostrando_ = false;
                     mostra({QStringLiteral("Não é Permitido alterar a empresa enquanto não for feita a conclusão do "
                                            "Ajuste para a empresa definida. !!!")});
                   }));
  OnShow = [this](QObject*) { EdCodigo->setFocus(); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  // A "." typed in the new price, in the entry or the grid's "R$ novo", is its
  // decimal comma: "12.50" is typed as 12,50.
  OnKeyPress = [this](QObject*, QChar& k) {
    QWidget* foco = focusWidget();
    const bool naGrade = foco && (foco == DbgEspecial || DbgEspecial->isAncestorOf(foco));
    if (k == u'.' && (foco == EdPrecoNovo || (naGrade && DbgEspecial->currentColumn() == ColPrecoNovo))) k = u',';
  };
  FormCreate(this);
}

void TEstoqueAjustePreco::FormCreate(QObject*) { AjustaResolucao(this); }

bool TEstoqueAjustePreco::mostra(const AvisoAjuste& Aviso) {
  if (Aviso.Vazio()) return true;
  const QString r =
      MostraMensagem(Aviso.Texto, Aviso.Titulo, Aviso.Tipo, 0, Aviso.Tipo == u"?" ? clYellow : clRed, 0, 0);
  if (Aviso.Tipo == u"?") return r == u"SIM";
  if (QWidget* foco = Aviso.Foco.isEmpty() ? static_cast<QWidget*>(DbgEspecial) : findChild<QWidget*>(Aviso.Foco))
    foco->setFocus();
  return false;
}

void TEstoqueAjustePreco::MostraAjuste() {
  SetCaption(QStringLiteral(" Ajuste de preço de produtos"));
  ordem_.clear();
  mostrando_ = true;
  PreencheComboSql(CbEmpresa, &KvDb->Rede, QStringLiteral("empresa"), QStringLiteral("descricao"), QString(),
                   QString(), false, true);
  recarrega();
  const QString empresa = linhas_.isEmpty() ? EmpresaLogada : linhas_.first().Empresa;
  CbEmpresa->setCurrentIndex(CbEmpresa->findText(empresa, Qt::MatchFixedString));
  mostrando_ = false;
  ShowModal();
}

void TEstoqueAjustePreco::recarrega() {
  linhas_ = LinhasAjustePreco(sessao_, ordem_);
  const bool antes = mostrando_;
  mostrando_ = true;
  DbgEspecial->setRowCount(int(linhas_.size()));
  for (int i = 0; i < linhas_.size(); ++i) {
    const LinhaAjustePreco& l = linhas_[i];
    const QStringList textos{l.Codigo, l.Descricao, l.CodigoFornecedor, dinheiroTelaPreco(double(l.PrecoAtual)),
                             double(l.PrecoNovo) > 0 ? dinheiroTelaPreco(double(l.PrecoNovo)) : QString()};
    for (int c = 0; c < textos.size(); ++c) {
      auto* it = new QTableWidgetItem(textos[c]);
      if (c != ColPrecoNovo) {
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        it->setBackground(QColor(Qt::lightGray));
      }
      if (c >= 3) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DbgEspecial->setItem(i, c, it);
    }
  }
  mostrando_ = antes;
}

void TEstoqueAjustePreco::precoNovoMudou(int Linha, int Coluna) {
  if (mostrando_ || Coluna != ColPrecoNovo || Linha < 0 || Linha >= linhas_.size()) return;
  const AvisoAjuste a = AlteraPrecoNovo(sessao_, linhas_[Linha].Recno, DbgEspecial->item(Linha, Coluna)->text());
  if (!a.Vazio()) {
    DbgEspecial->setCurrentCell(Linha, ColPrecoNovo);
    recarrega();
    mostra(a);
    return;
  }
  linhas_ = LinhasAjustePreco(sessao_, ordem_);
}

void TEstoqueAjustePreco::PegaPrecoTela() {
  const ProdutoPreco p = PegaPreco(EdCodigo->text().trimmed(), CbEmpresa->currentText());
  if (!mostra(p.Aviso)) return;
  lido_ = p;
  EdDescricao->setText(p.Descricao);
  EdPrecoAtual->setText(dinheiroTelaPreco(double(p.PrecoVenda)));
  EdPrecoNovo->clear();
  EdPrecoNovo->setFocus();
}

void TEstoqueAjustePreco::IncluiPreco() {
  if (!mostra(IncluiPrecoAjuste(sessao_, lido_, EdPrecoNovo->text(), CbEmpresa->currentText()))) return;
  recarrega();
  for (QLineEdit* e : {EdCodigo, EdDescricao, EdPrecoAtual, EdPrecoNovo}) e->clear();
  EdCodigo->setFocus();
}

void TEstoqueAjustePreco::CapturaSigaClick(QObject*) {
  const QString empresa = CbEmpresa->currentText();
  if (empresa.trimmed().isEmpty()) {
    mostra({ApelidoLogado + QStringLiteral(", você deve definir qual a empresa que quer fazer ajuste !!!"),
            QStringLiteral("Atenção"), QStringLiteral("OK"), QStringLiteral("CbEmpresa")});
    return;
  }
  const FiltroCapturaAjuste f{CapturaGrupo->text(), CapturaSubGrupo->text(), CapturaFornecedor->text(),
                              CapturaDescricao->text()};
  const bool todos = CondicaoCapturaAjuste(f).isEmpty();
  if (todos) SetWindowState(wsMinimized);
  const bool sim = mostra(PerguntaCapturaPreco(sessao_, f, empresa));
  SetWindowState(wsNormal);
  if (!sim) return;
  Screen->SetCursor(crHourGlass);
  CapturaAjustePreco(sessao_, f, empresa, [this](int a, int b) {
    Progresso->setVisible(a < b);
    Progresso->SetMaxValue(b);
    Progresso->SetProgress(a);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  Screen->SetCursor(crDefault);
  Progresso->setVisible(false);
  PnCaptura->setVisible(false);
  recarrega();
  DbgEspecial->setFocus();
}

void TEstoqueAjustePreco::BuscaSigaClick(QObject*) {
  QList<LinhaAjuste> vistas;
  for (const LinhaAjustePreco& l : linhas_) {
    LinhaAjuste x;
    x.Recno = l.Recno;
    x.Codigo = l.Codigo;
    x.Descricao = l.Descricao;
    vistas.append(x);
  }
  const BuscaAjuste b{BuscaNumero->text(), BuscaCodigo->text(), BuscaDescricao->text(), BuscaItemInicial->text(),
                      BuscaItemFinal->text()};
  const ResultadoBuscaAjuste r = BuscaLinhaAjuste(sessao_, b, vistas);
  if (!mostra(r.Aviso)) return;
  if (r.Linha >= 0) DbgEspecial->setCurrentCell(r.Linha, 0);
  PnBusca->setVisible(false);
  DbgEspecial->setFocus();
}

void TEstoqueAjustePreco::ExcluirClick(QObject*) {
  const int r = DbgEspecial->currentRow();
  if (r >= 0 && r < linhas_.size() &&
      mostra({ApelidoLogado + QStringLiteral(", deseja Excluir este Registro ?"), QStringLiteral("Responda-me"),
              QStringLiteral("?")})) {
    ExcluiLinhaPreco(sessao_, linhas_[r].Recno);
    recarrega();
  }
  DbgEspecial->setFocus();
}

void TEstoqueAjustePreco::LimparClick(QObject*) {
  if (mostra({ApelidoLogado + QStringLiteral(", deseja excluir todos os registros desse ajuste ?"),
              QStringLiteral("Responda-me"), QStringLiteral("?")})) {
    LimpaAjustePreco(sessao_);
    ordem_ = QStringLiteral("codigo");
    recarrega();
  }
  DbgEspecial->setFocus();
}

void TEstoqueAjustePreco::AjusteSigaClick(QObject*) {
  Screen->SetCursor(crHourGlass);
  const AvisoAjuste r = AplicaAjustePreco(sessao_, [this](int a, int b) {
    Progresso->setVisible(a < b);
    Progresso->SetMaxValue(b);
    Progresso->SetProgress(a);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  Screen->SetCursor(crDefault);
  Progresso->setVisible(false);
  const bool ok = r.Titulo == u"Lembrete !!!";
  MostraMensagem(r.Texto, r.Titulo, r.Tipo, 0, ok ? clGreen : clRed, 0, 0);
  if (ok) AjusteSaidaClick(this);
}

void TEstoqueAjustePreco::AjusteSaidaClick(QObject*) {
  SetModalResult(mrCancel);
  Close();
}

void TEstoqueAjustePreco::FormKeyDown(QObject*, int& Key, TShiftState) {
  QWidget* foco = focusWidget();
  const bool naGrade = foco && (foco == DbgEspecial || DbgEspecial->isAncestorOf(foco));
  if (Key == VK_ESCAPE && (naGrade || foco == EdCodigo || foco == EdDescricao || foco == EdPrecoAtual ||
                           foco == EdPrecoNovo || foco == CapturaDescricao)) {
    Key = 0;
    AjusteSaidaClick(this);
  } else if (Key == VK_RETURN && foco == EdCodigo) {
    Key = 0;
    PegaPrecoTela();
  } else if (Key == VK_RETURN && foco == EdDescricao) {
    Key = 0;
    EdCodigo->setFocus();
  } else if (Key == VK_RETURN && foco == EdPrecoNovo) {
    Key = 0;
    IncluiPreco();
  } else if (Key == VK_RETURN && foco == CapturaDescricao) {
    Key = 0;
    CapturaSubGrupo->setFocus();
  } else if (Key == VK_RETURN && naGrade) {
    Key = 0;
    const int l = DbgEspecial->currentRow(), c = DbgEspecial->currentColumn();
    if (auto* ed = qobject_cast<QLineEdit*>(foco); ed && l >= 0 && c >= 0 && DbgEspecial->item(l, c)) {
      DbgEspecial->item(l, c)->setText(ed->text());
      DbgEspecial->setFocus();
    }
    DbgEspecial->setCurrentCell(l, c < ColPrecoNovo ? c + 1 : 0);
  } else if (Key == VK_F3 && (naGrade || foco == EdCodigo || foco == EdDescricao)) {
    Key = 0;
    for (QLineEdit* e : {EdCodigo, EdDescricao, EdPrecoAtual, EdPrecoNovo}) e->clear();
    const QString codigo = AbreAjudaF3(
        QStringLiteral("Estoque"), QStringLiteral("rede"), QStringLiteral("Descricao"), QStringLiteral("precovenda"),
        QStringLiteral("Codigo"), QStringLiteral("Descrição dos Produtos"), 450, 15, 25, 60, nullptr,
        QStringLiteral("Codigo"),
        QStringLiteral(" where empresa=") + EntreAspas(CbEmpresa->currentText()) + QStringLiteral(" and ativo<>'N'"),
        nullptr);
    EdCodigo->setText(codigo);
    if (!codigo.isEmpty()) PegaPrecoTela();
  }
}

/*
 * Shows a user's rights on picture buttons and builds the option tree from a query. HabilitaBotao
 * sorts a key into granted or refused and changes the button to match; the mark it leaves in the
 * button's hint is the state a later call reads back. MontaArvoreOpcoes is independent of that: it
 * walks the ordered rows once and opens a new node where a level's text differs from the row
 * before.
 */
#include "common/gui/UntFuncoesGenericasDireitosForm.h"

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvImageGen.h"

const QString MarcaSemDireito = QStringLiteral(" [você não tem direito]");

namespace {

bool marcado(const TImageGen* b) { return b->toolTip().contains(QStringLiteral("[você não tem direito]")); }

// The mark goes out together with its leading space, so "Sair [você não tem direito]" becomes
// "Sair" again.
void desmarca(TImageGen* b) { b->setToolTip(RetiraTexto(b->toolTip(), MarcaSemDireito).trimmed()); }

// Greys the button out and marks it first; the picture over it comes last.
void recusa(TImageGen* b, const QString& Tamanho) {
  b->setEnabled(false);
  b->setToolTip(b->toolTip() + MarcaSemDireito);
  const QString arquivo = CaminhoPrograma(Tamanho == u"80" ? QStringLiteral("\\bmp\\semdireito80.bmp")
                                                           : QStringLiteral("\\bmp\\semdireito40.bmp"));
  // The picture's background (its corner colour) is made transparent.
  const QImage imagem(arquivo);
  QPixmap sobre = QPixmap::fromImage(imagem);
  // An image that did not load has no corner pixel to read; the mask is skipped and an empty
  // picture is laid over the button.
  if (!imagem.isNull()) sobre.setMask(sobre.createMaskFromColor(imagem.pixelColor(0, 0)));
  b->Picture3 = sobre;
  b->Atualiza();
}

void concede(TImageGen* b) {
  desmarca(b);
  b->setEnabled(true);
  b->Picture3 = QPixmap();
  b->setVisible(true);
  b->Atualiza();
}

void defineImagem(QTreeWidgetItem* item, int imagem) {
  if (item && imagem >= 0) item->setData(0, Qt::UserRole, imagem);
}

}  // namespace

void HabilitaBotao(TImageGen* Botao, const QString& Chave, const QString& Tamanho) {
  HabilitaBotao(Botao, Chave, Tamanho, [](const QString& k) { return TemDireito(k); });
}

void HabilitaBotao(TImageGen* Botao, const QString& Chave, const QString& Tamanho,
                   const std::function<bool(const QString&)>& TemDireito) {
  if (!Botao || Chave.isEmpty()) return;
  // "true" and "false" are fixed answers, settled before TemDireito is asked; any other text is
  // looked up as a right key.
  if (Chave == u"true" || (Chave != u"false" && TemDireito(Chave))) {
    concede(Botao);
  } else if (!marcado(Botao)) {
    recusa(Botao, Tamanho);
  } else {
    // Refused again, "false" included, on a button already marked: the mark and
    // its picture go, the button stays disabled.
    desmarca(Botao);
    Botao->setEnabled(false);
    Botao->Picture3 = QPixmap();
    Botao->Atualiza();
  }
  Botao->setAttribute(Qt::WA_AlwaysShowToolTips);
}

int MontaArvoreOpcoes(QTreeWidget* Arvore, QProgressBar* Barra, QWidget* Aviso, TZConnection* Conexao,
                      const QString& Sql, bool Expandir, bool ImagensDaTabela, const QString& Busca) {
  if (!Arvore || !Conexao) return 0;
  // The tree stays hidden while it fills, so that the rows are not painted one by one; it is shown
  // again at the end.
  Arvore->setVisible(false);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  if (Aviso) Aviso->setVisible(true);
  Arvore->clear();
  const QString busca = MinusculoSemAspas(Busca);
  const QString tabela = NomeTabelaSql(Sql);
  // The length of the highest id is the width of the zero-filled ids: when it is 1250 the width is
  // 4, and id 37 reads "[0037] ".
  const int largura = int(kvschema::Valor(Conexao, QStringLiteral("select id_cfblob from ") + tabela +
                                                       QStringLiteral(" order by id_cfblob desc limit 0,1"))
                              .size());

  TZQuery q(Conexao);
  AbreConsulta(&q, Conexao, Sql);
  if (Barra) {
    Barra->setMaximum(q.Active() ? q.RecordCount() : 0);
    Barra->setValue(0);
  }
  int achados = 0;
  QTreeWidgetItem *raiz = nullptr, *grupo = nullptr, *descricao = nullptr, *ultimo = nullptr;
  QString antPri, antSec, antTer, antQua;
  const auto col = [&](const char* c) {
    const TField* f = q.FindField(QLatin1String(c));
    return f ? f->AsString() : QString();
  };
  // A column the query does not have gives -1, which defineImagem ignores, so the node simply gets
  // no picture.
  const auto num = [&](const char* c) {
    const TField* f = q.FindField(QLatin1String(c));
    return f ? f->AsInteger() : -1;
  };
  const auto folha = [&](QTreeWidgetItem* pai, const QString& id, const QString& texto) {
    auto* f = new QTreeWidgetItem(pai, {u'[' + id.rightJustified(largura, u'0') + QStringLiteral("] ") + texto});
    return f;
  };
  for (q.First(); q.Active() && !q.Eof(); q.Next()) {
    const QString pri = col("principal"), sec = col("secundario"), ter = col("terciario"), qua = col("quaternario"),
                  id = col("id_cfblob");
    if (!raiz || pri != antPri) {
      raiz = new QTreeWidgetItem(Arvore, {pri});
      ultimo = raiz;
      if (ImagensDaTabela) defineImagem(raiz, num("imagempri"));
      antPri = pri;
      antSec.clear();
      // Dropping the group forces a new one under the new root, and that in turn drops descricao,
      // even when the names below repeat those of the previous root.
      grupo = nullptr;
    }
    if (!grupo || sec != antSec) {
      grupo = new QTreeWidgetItem(raiz, {sec});
      ultimo = grupo;
      if (ImagensDaTabela) defineImagem(grupo, num("imagemsec"));
      antSec = sec;
      antTer.clear();
      antQua.clear();
      descricao = nullptr;
    }
    if (!descricao || ter != antTer) {
      // With a fourth level the third is a branch and shows no id; without one the third is itself
      // the leaf and carries the id.
      if (!qua.isEmpty()) {
        descricao = new QTreeWidgetItem(grupo, {ter});
        if (ImagensDaTabela) defineImagem(descricao, num("imagemter"));
      } else {
        descricao = folha(grupo, id, ter);
      }
      ultimo = descricao;
      antTer = ter;
      antQua.clear();
    }
    if (!qua.isEmpty() && qua != antQua) {
      ultimo = folha(descricao, id, qua);
      antQua = qua;
    }
    if (ImagensDaTabela) {
      defineImagem(ultimo, num("imagem"));
    } else {
      int imagem = col("status") == u"T" ? 2 : 1;
      // The search looks at the leaf's own text, the fourth level or else the third; the names of
      // the branches above do not count.
      if (!busca.isEmpty() && MinusculoSemAspas(qua.isEmpty() ? ter : qua).contains(busca)) {
        imagem += 2;
        ++achados;
      }
      defineImagem(ultimo, imagem);
    }
    if (Barra) {
      Barra->setValue(Barra->value() + 1);
      // Letting events run once in 50 rows keeps the window painted without paying for it on each
      // row.
      if (Barra->value() % 50 == 0) QApplication::processEvents();
    }
  }
  q.Close();
  if (Aviso) Aviso->setVisible(false);
  if (Expandir && Arvore->topLevelItemCount() > 0) {
    Arvore->expandAll();
    Arvore->setCurrentItem(Arvore->topLevelItem(0));
  }
  Arvore->setVisible(true);
  QApplication::restoreOverrideCursor();
  return achados;
}

// The lookup-table screen's picture commands: a picture added from a file,
// cleared, the tablet picture, a picture kept by its path, and the fast-food
// picture of a group or a kit.
#include <QDir>
#include <QFileInfo>
#include <QListWidget>

#include "app/core/FrmVariaveis.h"
#include "common/KvFotoRegras.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/KvFoto.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"
#include "platform/KvImagemArquivo.h"
#include "tables/TabDetalheRegras.h"
#include "tables/gui/Tabelas.h"

using namespace Qt::StringLiterals;

namespace {

// A null dataset counts as not editing, so the test can be made before the other checks on the
// dataset.
bool editandoImagem(const TDataSet* d) { return d && (d->State() == dsInsert || d->State() == dsEdit); }

// The dataset's before-post rule left out while a picture is stored, put back
// however the command ends.
class SemAntesGravarImagem {
public:
  // The dataset must not be null and must outlive this object, because the destructor writes the
  // saved handler back into it.
  explicit SemAntesGravarImagem(TDataSet* d) : d_(d), antes_(d->BeforePost) { d_->BeforePost = nullptr; }
  ~SemAntesGravarImagem() { d_->BeforePost = antes_; }
  // Copying is barred because a second copy would put the handler back when it died, while the
  // first was still meant to keep it out.
  SemAntesGravarImagem(const SemAntesGravarImagem&) = delete;
  SemAntesGravarImagem& operator=(const SemAntesGravarImagem&) = delete;

private:
  TDataSet* d_;
  TDataSetNotifyEvent antes_;
};

// Posts the row: the write path of the generic dataset stores it and ends the
// post silently; a refusal keeps it in edit and goes on.
void gravaImagem(TDataSet* d) {
  try {
    d->Post();
  } catch (const EAbort&) {
    // An EAbort alone does not tell success from refusal; the state does. A stored row has left
    // insert or edit and the exception is dropped, while a refused one is still there and it is
    // thrown again. Other exception types are not caught here.
    if (editandoImagem(d)) throw;
  }
}

const char* const kFiltroFiguraTabela = "Imagens (*.jpg *.jpeg *.bmp *.JPG *.JPEG *.BMP)";

}  // namespace

void TTabelasAdmin::ligaImagens() {
  AdicionarImagem->OnClick = [this](QObject* s) { AdicionarImagemClick(s); };
  LimparImagem->OnClick = [this](QObject* s) { LimparImagemClick(s); };
  // Both clear buttons share one handler, which finds the column from the table and the current
  // page rather than from the sender.
  LimparImagem1->OnClick = [this](QObject* s) { LimparImagemClick(s); };
  CapturarFoto1->OnClick = [this](QObject* s) { CapturarFoto1Click(s); };
  ImLocalFoto->OnClick = [this](QObject* s) { ImLocalFotoClick(s); };
  BtNewLimpa->OnClick = [this](QObject* s) { BtLimparImagemClick(s); };
  BtAlterarImagem->OnClick = [this](QObject* s) { BtAlterarImagemClick(s); };
  NewIncluir->OnClick = [this](QObject* s) { BtAlterarImagemClick(s); };
  // The clipboard capture of a path picture has no action.
  ImLocArq->setEnabled(false);
  connect(ImagemFast, &QListWidget::itemClicked, this,
          kv::protegido([this](QListWidgetItem* i) { ImagemFastSelectItem(i); }));
}

TDataSet* TTabelasAdmin::dadosDaImagem() const { return DadosDaGrade(); }

void TTabelasAdmin::AdicionarImagemClick(QObject*) {
  TDataSet* d = dadosDaImagem();
  const bool raca = d && d->Name() == u"PetRaca";
  // Only the generic table or the breed dataset passes, and ImFoto must already be bound to a
  // field. The null test comes first because the later ones use d.
  if (!d || !d->Active() || d->IsEmpty() || (d != &Tabela->TabGen && !raca) || !ImFoto->Field()) return;
  // Changes still pending are posted before the guard below exists, so they go through the
  // before-post rule; only the storing of the picture runs without it.
  if (editandoImagem(d)) gravaImagem(d);
  const LimiteImagem limite = LimiteImagemTabela(raca ? QString() : tabelaMostrada());
  // Declared before the form, so it is destroyed after it: the rule comes back once the form is
  // gone, also when an exception leaves the method.
  const SemAntesGravarImagem semRegra(d);
  TFrmKvFoto foto;
  foto.SalvarFotoBanco(this, WindowState(), d, ImFoto, limite.Largura, limite.Altura, QString(), limite.Exato);
}

void TTabelasAdmin::LimparImagemClick(QObject*) {
  TDataSet* d = dadosDaImagem();
  if (!d || !d->Active() || d->IsEmpty()) return;
  const bool generico = d == &Tabela->TabGen;
  // Either the table name or the dataset name is filled, not both: the generic dataset is known by
  // the table it shows, a dedicated one by its own name. No column for the combination means there
  // is nothing to clear.
  const QString coluna =
      ColunaImagemLimpa(generico ? tabelaMostrada() : QString(), generico ? QString() : d->Name(),
                        Pg->currentWidget() == PgTablet);
  if (coluna.isEmpty()) return;
  // A row already in edit is kept as it is, so its pending changes are posted together with the
  // cleared picture.
  if (!editandoImagem(d)) d->Edit();
  d->FieldByName(coluna)->Clear();
  if (editandoImagem(d)) gravaImagem(d);
}

void TTabelasAdmin::CapturarFoto1Click(QObject*) {
  TDataSet* d = dadosDaImagem();
  const bool kit = d && d->Name().compare(u"Kit"_s, Qt::CaseInsensitive) == 0;
  if (!d || !d->Active() || d->IsEmpty() || !(kit || (d == &Tabela->TabGen && tabelaMostrada() == u"grupo"))) return;
  const QString arquivo = kv::DialogoAbrirArquivo(
      u"Escolha o Símbolo que será associado a Ocorrência Dentária"_s, QString::fromLatin1(kFiltroFiguraTabela));
  // An empty name or a file that does not exist ends the command before the row is put in edit.
  if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) return;
  QImage figura;
  if (ArquivoBmp(arquivo)) {
    // A bitmap goes through the program folder's work files as a JPEG.
    const QImage bmp = kv::imagem::LeImagem(arquivo);
    QDir().mkpath(CaminhoPrograma(u"\\bmp"_s));
    // The steps are chained: if reading, writing the BMP or writing the JPEG fails, figura stays
    // null and the format message below is shown.
    if (!bmp.isNull() && kv::imagem::GravaBmp(bmp, CaminhoPrograma(u"\\bmp\\foto.bmp"_s)) &&
        kv::imagem::GravaJpeg(bmp, CaminhoPrograma(u"\\bmp\\foto.jpg"_s), 100))
      figura = kv::imagem::LeImagem(CaminhoPrograma(u"\\bmp\\foto.jpg"_s));
  } else {
    figura = kv::imagem::LeImagem(arquivo);
  }
  if (figura.isNull()) {
    // The row keeps its picture.
    MostraMensagem(kv::foto::AvisoFormato(SessaoDoPrograma().Apelido()), u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0);
    return;
  }
  if (!editandoImagem(d)) d->Edit();
  // The column receives BMP bytes whatever the chosen file's format was, so a JPEG is stored as a
  // bitmap too.
  d->FieldByName(u"imgtablet"_s)->SetAsBytes(kv::imagem::ImagemBmp(figura));
  gravaImagem(d);
}

void TTabelasAdmin::ImLocalFotoClick(QObject* Sender) {
  TDataSet* d = dadosDaImagem();
  if (!d || d->Name() != u"SindicatoDsst" || !d->Active() || d->IsEmpty()) return;
  if (!editandoImagem(d)) d->Edit();
  const QString arquivo = kv::DialogoAbrirArquivo(
      u"Escolha o Símbolo que será associado a Ocorrência Dentária"_s, QString::fromLatin1(kFiltroFiguraTabela));
  if (arquivo.isEmpty() || !QFileInfo::exists(arquivo) || Sender != ImLocalFoto) return;
  // The path is stored, not the picture, so the file has to stay where it is for CarregarFigura to
  // read it again.
  d->FieldByName(u"caminhoimagem"_s)->SetAsString(QFileInfo(arquivo).absoluteFilePath());
  gravaImagem(d);
  CarregarFigura();
}

void TTabelasAdmin::CarregarFigura() {
  TDataSet* d = Tabela->Dedicado(u"SindicatoDsst"_s);
  // A closed or empty dataset gives an empty path. That, like a file that can't be read, leads to
  // a null image and an emptied picture box.
  const QString caminho = d->Active() && !d->IsEmpty() ? d->FieldByName(u"caminhoimagem"_s)->AsString() : QString();
  const QImage figura = caminho.isEmpty() ? QImage() : kv::imagem::LeImagem(caminho);
  if (figura.isNull()) ImFotoProduto->clear();
  else ImFotoProduto->setPixmap(QPixmap::fromImage(figura));
}

// A picture's place in this list is the number stored in the row, so the order matters: the base
// pictures first, then those from the database. With 10 base pictures and 3 from the database, the
// numbers are 0 to 9 and 10 to 12. Changing the order or the base count makes stored numbers point
// to other pictures.
void TTabelasAdmin::MontaImagensFast() {
  ImagemFast->clear();
  QList<QImage> figuras;
  if (Variaveis)
    for (const TFigura& f : Variaveis->GrupoBase) figuras << f.Picture();
  if (KvDb) figuras << ImagensFastFood(&KvDb->Rede, u"imggrupofastfood"_s);
  for (int i = 0; i < figuras.size(); ++i) {
    // Giving ImagemFast as parent both adds the item and hands over its ownership. The item's text
    // is its number, which ImagemFastSelectItem reads back.
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(figuras.at(i))), QString::number(i), ImagemFast);
    item->setData(Qt::UserRole, i);
  }
}

void TTabelasAdmin::ColocaImagem(const QString& Numero) {
  // Text that is no number becomes -1, and a number past the end finds no item. With 13 pictures,
  // "12" shows the last one, while "13" empties the icon and sets "figura" to -1.
  const int i = static_cast<int>(InteiroDoTexto(Numero).value_or(-1));
  QListWidgetItem* item = i >= 0 && i < ImagemFast->count() ? ImagemFast->item(i) : nullptr;
  ImagemFastAtual->setIcon(item ? item->icon() : QIcon());
  ImagemFastAtual->setProperty("figura", item ? i : -1);
  ImagemFastAtual->update();
  Pg->setCurrentWidget(PgTreeView);
}

void TTabelasAdmin::ImagemFastSelectItem(QListWidgetItem* Item) {
  TDataSet* d = dadosDaImagem();
  if (!Item || !d || !d->Active() || d->IsEmpty()) return;
  const bool kit = d->Name().toLower() == u"kit";
  if (!kit && !(d == &Tabela->TabGen && tabelaMostrada() == u"grupo")) return;
  const QString coluna = kit ? u"imfast"_s : u"ImFast"_s;
  const QString numero = Item->text();
  // A row without a picture (no number stored) has none to keep: its null is
  // not the picture 0, which it may still be given.
  const TField* atual = d->FieldByName(coluna);
  // Clicking the picture already stored ends here without a question: with 5 stored, a click on 5
  // changes nothing.
  if (!atual->IsNull() && atual->AsInteger() == InteiroDoTexto(numero).value_or(-1)) return;
  const QString pergunta = kit ? u", deseja alterar a imagem do fast food deste kit ?"_s
                               : u", deseja alterar a imagem do fast food deste produto ?"_s;
  if (MostraMensagem(ApelidoLogado + pergunta, u"Responda-me"_s, u"?"_s, 0, clYellow, 0, 0) != u"SIM") return;
  if (!editandoImagem(d)) d->Edit();
  d->FieldByName(coluna)->SetAsString(numero);
  gravaImagem(d);
  // Runs after the post, so a refused row leaves the displayed picture as it was.
  ColocaImagem(numero);
}

void TTabelasAdmin::BtLimparImagemClick(QObject*) {
  TDataSet* d = dadosDaImagem();
  if (!d || !d->Active() || d->IsEmpty()) return;
  const bool kit = d->Name().toLower() == u"kit";
  if (!kit && !(d == &Tabela->TabGen && tabelaMostrada() == u"grupo")) return;
  if (!editandoImagem(d)) d->Edit();
  // Clearing stores -1, which is no position in the list, so picture 0 can still be chosen
  // afterwards.
  d->FieldByName(kit ? u"imfast"_s : u"ImFast"_s)->SetAsString(u"-1"_s);
  gravaImagem(d);
  ImagemFastAtual->setIcon(QIcon(CaminhoPrograma(u"\\bmp\\naofumante.bmp"_s)));
  ImagemFastAtual->setProperty("figura", -1);
}

void TTabelasAdmin::BtAlterarImagemClick(QObject*) {
  // A screen of its own, with its own data module: this one is untouched.
  auto* tela = new TTabelasAdmin();
  tela->EditarImgGrupoFastFood();
  // Once the call returns, this screen's list is filled again from both sources.
  MontaImagensFast();
}

// The product register's pictures and online-store fields: the database picture
// and the picture file ("5 - Foto"), the tablet picture, the fast-food picture
// ("8 - Brisvel"), the store's picture ("Foto Google") and the store flags
// ("E-commerce"). The picture and store rows are the data module's EstoqueImagem
// and EstoqueLoja, reopened for the product in focus when their tab shows.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalBlocker>
#include <utility>

#include "app/core/FrmVariaveis.h"
#include "common/KvViewRegras.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/KvFoto.h"
#include "common/gui/KvVisualizador.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvImagemArquivo.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "products/EstFotoRegras.h"
#include "products/EstLojaRegras.h"
#include "products/gui/EstCad.h"
#include "tables/TabDetalheRegras.h"
#include "tables/gui/Tabelas.h"

using namespace Qt::StringLiterals;

namespace {

// Shows and changes the pictures and online-store fields of the product in focus. ligaFotos binds
// the controls; mostraFotos is then the centre, storing what is pending, reopening the rows for
// the product recnoFoto gives and drawing the current tab, and several handlers call it again
// after a change. Pictures live as bytes in EstoqueImagem, as a file whose path sits in
// localfotoproduto, or at a web address in EstoqueLoja. The fast-food picture is just a number in
// the product itself. Some handlers post at once, while others leave the row in edit for a later
// save.
bool editandoFoto(const TDataSet* d) { return d && (d->State() == dsInsert || d->State() == dsEdit); }

QString pastaFotosProduto() { return CaminhoPrograma(u"\\foto\\"_s); }

// Gives null when KvDb does not exist, instead of taking the address of a member through a null
// pointer.
TZConnection* redeFotos() { return KvDb ? &KvDb->Rede : nullptr; }

VisualizadorFotoProduto& visualizadorFotoProduto() {
  static VisualizadorFotoProduto v;
  return v;
}

}  // namespace

// An empty callable may be given: ImFotoProdutoClick tests it before the call and then does
// nothing.
void DefineVisualizadorFotoProduto(VisualizadorFotoProduto Visualizador) {
  visualizadorFotoProduto() = std::move(Visualizador);
}

// Arquivos must already exist, as its data sources are bound here without a test. ImLogo and
// ImTablet follow the picture row through that binding, whereas ImFotoProduto is drawn by
// carregaFotoArquivo.
void TEstoqueCadastro::ligaFotos() {
  ImLogo->SetDataSource(&Arquivos->DsEstoqueImagem);
  ImLogo->SetDataField(u"fotoproduto"_s);
  ImTablet->SetDataSource(&Arquivos->DsEstoqueImagem);
  ImTablet->SetDataField(u"imgtablet"_s);
  DbImagemTablet->SetDataSource(&Arquivos->DsEstoqueImagem);
  DbImagemTablet->SetDataField(u"codimgtablet"_s);
  DbLocalFoto->SetDataSource(&Arquivos->DsEstoqueImagem);
  DbLocalFoto->SetDataField(u"localfotoproduto"_s);
  DbLocalFoto->SetReadOnly(true);
  // Delete on the file's name takes the picture file off the product.
  kv::Eventos(DbLocalFoto)->OnKeyDown = [this](QObject*, int& Tecla, TShiftState) {
    if (Tecla != VK_DELETE) return;
    // Consumed before the database work, so the key goes no further even if that work throws.
    Tecla = 0;
    limpaFotoProduto(u"localfotoproduto"_s);
    mostraFotos();
  };
  MemoFoto->setPlainText(
      u" Importante entender que colocar a imagem no banco de dados deixa ele muito pesado então se tiver muitas fotos "
      u"pra colocar é melhor usar a opção do caminho da foto no servidor, nesse caso deve ser mapeado uma unidade e uma "
      u"pasta no servidor."_s);
  CapturarFoto->OnClick = [this](QObject* s) { CapturarFotoClick(s); };
  AdicionarImagem->OnClick = [this](QObject* s) { AdicionarImagemClick(s); };
  // No redraw is needed after these two: the cleared columns belong to data-bound pictures.
  LimparImagem->OnClick = [this](QObject*) { limpaFotoProduto(u"fotoproduto"_s); };
  LimparImagem1->OnClick = [this](QObject*) { limpaFotoProduto(u"imgtablet"_s); };
  CapturarFoto1->OnClick = [this](QObject* s) { CapturarFoto1Click(s); };
  ImLocArq->OnClick = [this](QObject* s) { ImLocArqClick(s); };
  ImLocalFoto->OnClick = [this](QObject* s) { ImLocalFotoClick(s); };
  ImLocLimpar->OnClick = [this](QObject* s) { ImLocLimparClick(s); };
  BtLimparImagem->OnClick = [this](QObject* s) { BtLimparImagemClick(s); };
  BtAlterarImagem->OnClick = [this](QObject*) { (new TTabelasAdmin())->EditarImgFastFood(); };
  NewIncluir->OnClick = [this](QObject*) { (new TTabelasAdmin())->EditarImgFastFood(); };
  ImCapturarGoogle->OnClick = [this](QObject* s) { ImCapturarGoogleClick(s); };
  NewExpandir->OnClick = [this](QObject* s) { NewExpandirClick(s); };
  ImOculosDescricaoEcomerce->OnClick = [this](QObject* s) { ImOculosDescricaoEcomerceClick(s); };
  kv::Eventos(ImFotoProduto)->OnClick = [this](QObject* s) { ImFotoProdutoClick(s); };
  ImFotoProduto->setToolTip(u"Click para ver a foto em tamanho maior"_s);
  ImFotoProduto->setCursor(Qt::PointingHandCursor);
  // Read once, when the form is wired; ImLocArqClick keeps using this value, so a setting changed
  // later is not seen by an open form.
  CaminhoFoto = PegaValorSql(u"select CaminhoFotoEstoque from configgeral"_s, redeFotos());
  connect(ImagemFast, &QListWidget::itemClicked, this,
          kv::protegido([this](QListWidgetItem* i) { ImagemFastSelectItem(i); }));
  // This signal also fires when code changes the combo, which is why mostraFotos blocks it while
  // filling the two store combos.
  connect(CbAtivoEcommerce, &QComboBox::currentIndexChanged, this,
          kv::protegido([this](int) { CbAtivoEcommerceChange(this); }));
  connect(CbDestaqueEcommerce, &QComboBox::currentIndexChanged, this,
          kv::protegido([this](int) { CbDestaqueEcommerceChange(this); }));
}

// An empty result means there is no stored product to work on: no data module, a closed list, or a
// product still without its number. Callers test for it before building a statement.
QString TEstoqueCadastro::recnoFoto() const {
  const TField* f = Arquivos && Arquivos->Estoque.Active() ? Arquivos->Estoque.FindField(u"recno"_s) : nullptr;
  return f ? f->AsString() : QString();
}

// Reloads only what the current tab needs, so it has to be called again whenever the tab, the
// product or the stored picture changes.
void TEstoqueCadastro::mostraFotos() {
  if (!Arquivos) return;
  // Has to come first: the datasets are reopened below, perhaps for another product, and an edit
  // still open in them would be lost.
  Arquivos->GravaFotoELojaPendentes();
  const QString pagina = PaginaAtual();
  const bool foto = pagina == u"PgFoto", tablet = pagina == u"PgTablet";
  if (foto || tablet) {
    const QString recno = recnoFoto();
    if (recno.isEmpty()) {
      // A product not yet stored has no picture row.
      Pagina->setCurrentIndex(0);
      MostraMensagem(RecusaAbaFoto(ApelidoLogado, tablet), u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0, DbgEstoque);
      return;
    }
    AbreConsulta(&Arquivos->EstoqueImagem, redeFotos(), SqlFotoProduto(recno));
    // Only the "PgFoto" tab has a picture read from disk; the tablet's arrives with the row.
    if (foto) carregaFotoArquivo();
  } else if (pagina == u"PgEcommerce" || pagina == u"PgFotoGoogle") {
    const QString recno = recnoFoto();
    if (recno.isEmpty()) return;
    TZQuery& loja = Arquivos->EstoqueLoja;
    AbreConsulta(&loja, redeFotos(), SqlLojaProduto(recno));
    const auto campo = [&loja](const char* c) { return loja.FieldByName(QString::fromLatin1(c))->AsString(); };
    {
      // Without the blockers, filling the combos would run their change handlers, and merely
      // looking at a product would put its store row in edit.
      const QSignalBlocker b1(CbAtivoEcommerce), b2(CbDestaqueEcommerce);
      CbAtivoEcommerce->setCurrentText(SimNaoLoja(campo("ativo_lojakelvor"), u"1"_s));
      CbDestaqueEcommerce->setCurrentText(SimNaoLoja(campo("destaque_lojakelvor"), u"1"_s));
    }
    EdNovoEcommerce->setText(SimNaoLoja(campo("novo_lojakelvor"), u"1"_s));
    EdLojaAtualizada->setText(SimNaoLoja(campo("atualizado_lojakelvor"), u"0"_s));
    DbIdLojaKelvor->setText(campo("id_lojakelvor"));
    mostraFotoWeb(campo("Foto_lojakelvor").trimmed());
  } else if (pagina == u"PgBrisvel") {
    // Emptied first so that row numbers start again at 0: a figure's row is the number stored in
    // imfast, which ImagemFastSelectItem relies on.
    ImagemFast->clear();
    const QList<QImage> figuras = ImagensFastFood(redeFotos(), u"imgfastfood"_s);
    for (int i = 0; i < figuras.size(); ++i)
      new QListWidgetItem(QIcon(QPixmap::fromImage(figuras.at(i))), QString::number(i), ImagemFast);
    const TField* f = Arquivos->Estoque.Active() ? Arquivos->Estoque.FindField(u"imfast"_s) : nullptr;
    // A closed list or a missing column gives -1, which ColocaImagem shows as no picture.
    ColocaImagem(f ? f->AsInteger() : -1);
  }
}

// Ends in one of three ways: no path clears the picture, a readable file is shown, and an
// unreadable one brings the default picture with a message naming the product.
void TEstoqueCadastro::carregaFotoArquivo() {
  const TDataSet& d = Arquivos->EstoqueImagem;
  const QString arquivo = d.Active() && !d.IsEmpty() ? d.FieldByName(u"localfotoproduto"_s)->AsString() : QString();
  if (arquivo.isEmpty()) {
    ImFotoProduto->clear();
    return;
  }
  // The column keeps the path as stored; it goes through CaminhoSistema only at the moment of
  // reading.
  const QImage figura = kv::imagem::LeImagem(CaminhoSistema(arquivo));
  if (!figura.isNull()) {
    ImFotoProduto->setPixmap(QPixmap::fromImage(figura));
    return;
  }
  // The default picture, and the product whose file is at fault.
  ImFotoProduto->setPixmap(QPixmap::fromImage(kv::imagem::LeImagem(CaminhoPrograma(u"\\bmp\\foto.bmp"_s))));
  MostraMensagem(u"Arquivo ilegível: foto do produto ["_s + d.FieldByName(u"empresa"_s)->AsString() + u' ' +
                     d.FieldByName(u"codigo"_s)->AsString() + u" ] danificada ou fora de padrão"_s,
                 u"Atenção"_s, u"OK"_s, 0, clRed, 3, 0);
}

// Numbers outside the loaded figures count as no picture: with 12 figures, 0 to 11 are accepted,
// while 12 or -1 empties the icon and leaves "figura" at -1.
void TEstoqueCadastro::ColocaImagem(int Numero) {
  QListWidgetItem* item = Numero >= 0 && Numero < ImagemFast->count() ? ImagemFast->item(Numero) : nullptr;
  ImagemFastAtual->setIcon(item ? item->icon() : QIcon());
  ImagemFastAtual->setProperty("figura", item ? Numero : -1);
}

// Without an open picture row there is no record to receive the picture, so the click is ignored.
// The tablet's button follows the same rule.
void TEstoqueCadastro::CapturarFotoClick(QObject*) {
  if (!Arquivos->EstoqueImagem.Active() || Arquivos->EstoqueImagem.IsEmpty()) return;
  TFrmKvFoto foto;
  foto.SalvarFotoBanco(this, wsMaximized, &Arquivos->EstoqueImagem, ImLogo, 400, 400, QString(), false);
}

void TEstoqueCadastro::CapturarFoto1Click(QObject*) {
  if (!Arquivos->EstoqueImagem.Active() || Arquivos->EstoqueImagem.IsEmpty()) return;
  TFrmKvFoto foto;
  foto.SalvarFotoBanco(this, wsMaximized, &Arquivos->EstoqueImagem, ImTablet, 80, 80, QString(), false);
}

// A clipboard without a picture gives a null image and nothing happens. Otherwise the row is left
// in edit, unlike in limpaFotoProduto, which posts.
void TEstoqueCadastro::AdicionarImagemClick(QObject*) {
  TZQuery& d = Arquivos->EstoqueImagem;
  const QImage figura = QApplication::clipboard()->image();
  if (!d.Active() || d.IsEmpty() || figura.isNull()) return;
  // Stored with the product's save.
  if (!editandoFoto(&d)) d.Edit();
  d.FieldByName(u"fotoproduto"_s)->SetAsBytes(kv::imagem::ImagemBmp(figura));
}

// Clears one column and posts at once. If the row was already in edit, its other pending changes
// are stored by the same post.
void TEstoqueCadastro::limpaFotoProduto(const QString& Coluna) {
  TZQuery& d = Arquivos->EstoqueImagem;
  if (!d.Active() || d.IsEmpty()) return;
  if (!editandoFoto(&d)) d.Edit();
  d.FieldByName(Coluna)->Clear();
  d.Post();
}

// Turns the clipboard picture into a JPEG file and points the product at it. The file is written
// before the row is touched, so a failed write leaves no path to a file that was not made.
void TEstoqueCadastro::ImLocArqClick(QObject*) {
  // Any failure leaves the picture row as it was.
  TZQuery& d = Arquivos->EstoqueImagem;
  const QImage figura = QApplication::clipboard()->image();
  if (!d.Active() || d.IsEmpty() || figura.isNull()) return;
  // These two and the configured folder go into the path, so the file is tied to the product's
  // company and code, not to its row number as in ImLocalFotoClick.
  const QString empresa = d.FieldByName(u"empresa"_s)->AsString(), codigo = d.FieldByName(u"codigo"_s)->AsString();
  // The file goes where the stored path points, the folder of the setting when
  // there is one: every workstation reads the picture from there.
  const QString caminho = CaminhoFotoCapturada(CaminhoFoto, PastaPrograma, empresa, codigo);
  const QString arquivo = CaminhoSistema(caminho);
  // The result is not tested here: if the folder could not be made, the write below fails and ends
  // the method.
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  if (!kv::imagem::GravaJpeg(figura, arquivo, 100)) return;
  try {
    if (!editandoFoto(&d)) d.Edit();
    d.FieldByName(u"localfotoproduto"_s)->SetAsString(caminho);
    // The bytes in the database give way to the file, so the product does not carry the picture
    // twice.
    d.FieldByName(u"fotoproduto"_s)->Clear();
    d.Post();
  } catch (const std::exception&) {
    // Cancelling also drops changes that were pending in the row before the click. The JPEG
    // already written stays on disk.
    if (editandoFoto(&d)) d.Cancel();
    return;
  }
  mostraFotos();
}

// Common first step of ImLocalFotoClick and ImCapturarGoogleClick: it stores the product if it is
// being edited and then has the picture saved under the product's row number. False means the user
// has already been told and the caller must stop.
bool TEstoqueCadastro::copiaFotoDoRegistro() {
  TZQuery& estoque = Arquivos->Estoque;
  if (editandoFoto(&estoque)) {
    // A post may end in EAbort although the product was stored. The state tells the two apart: out
    // of edit, the work goes on; still in edit, the save was refused and the exception travels on.
    try {
      estoque.Post();
    } catch (const EAbort&) {
      if (editandoFoto(&estoque)) throw;
    }
    // The picture or store row has to be read again for the product just stored, because an
    // inclusion had no row number until now.
    mostraFotos();
  }
  const QString recno = recnoFoto();
  QDir().mkpath(pastaFotosProduto());
  TFrmKvFoto foto;
  // The order of the test matters: with no row number the capture is not even opened, as the file
  // would have no name.
  if (recno.isEmpty() || !foto.SalvarFotoHD(this, wsMaximized, recno, 0, 0, pastaFotosProduto())) {
    MostraMensagem(ApelidoLogado + u", imagem não foi definida !!!"_s, u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0,
                   DbgEstoque);
    return false;
  }
  return true;
}

void TEstoqueCadastro::ImLocalFotoClick(QObject*) {
  if (!copiaFotoDoRegistro()) return;
  TZQuery& d = Arquivos->EstoqueImagem;
  if (!d.Active() || d.IsEmpty()) return;
  if (!editandoFoto(&d)) d.Edit();
  // Has to match the folder and name given to SalvarFotoHD: product 57 becomes 57.jpg in the
  // program's foto folder.
  d.FieldByName(u"localfotoproduto"_s)->SetAsString(PastaPrograma + u"\\foto\\"_s + recnoFoto() + u".jpg"_s);
  d.Post();
  mostraFotos();
}

// Each step depends on the one before: the picture copied, the external program made ready, the
// company's number found, the program run. A failure in either of the first two ends the click
// before anything is run.
void TEstoqueCadastro::ImCapturarGoogleClick(QObject*) {
  if (!copiaFotoDoRegistro()) return;
  const ProgramaExterno imagens = ProgramaExternoConfigurado(u"IMAGEMESTOQUE"_s);
  // A missing picture program is fetched from the update server and unpacked.
  if (const QString falta = PreparaProgramaExterno(ApelidoLogado, u"IMAGEMESTOQUE"_s); !falta.isEmpty()) {
    MostraMensagem(falta, u"Atenção !!!"_s, u"ERRO"_s, 0, clRed, 0, 0, DbgEstoque);
    return;
  }
  // The product holds its company by description, while the external program is given the
  // company's row number, hence this lookup. EntreAspas makes the name a quoted text in the
  // statement.
  const QString empresa = PegaValorSql(u"select recno from empresa where descricao="_s +
                                           EntreAspas(Arquivos->Estoque.FieldByName(u"empresa"_s)->AsString()),
                                       redeFotos());
  const QString recno = recnoFoto();
  Screen->SetCursor(crHourGlass);
  // The arguments are positional: the three empty ones hold their places and must not be left out.
  ExecutaPrograma(SessaoDoPrograma().Apelido(), imagens.Programa,
                  {QString(), QString(), QString(), empresa, recno, CaminhoPrograma(u"\\foto\\"_s + recno + u".jpg"_s),
                   imagens.Servidor});
  Screen->SetCursor(crDefault);
  // Reads the rows again, so a store picture address changed during the call is shown.
  mostraFotos();
}

// The default picture put up for an unreadable file counts as a picture too, and a click enlarges
// it. The description is only a title and may be empty.
void TEstoqueCadastro::ImFotoProdutoClick(QObject*) {
  const QPixmap figura = ImFotoProduto->pixmap();
  if (figura.isNull() || !visualizadorFotoProduto()) return;
  const TDataSet& d = Arquivos->EstoqueImagem;
  visualizadorFotoProduto()(figura.toImage(),
                            d.Active() && !d.IsEmpty() ? d.FieldByName(u"descricao"_s)->AsString() : QString());
}

// The address is kept in the "endereco" property because the label may hold a picture instead of
// text; NewExpandirClick reads it from there. An empty address hides the panel and, through the
// null image below, also replaces the former picture.
void TEstoqueCadastro::mostraFotoWeb(const QString& Endereco) {
  PnWeb0->setVisible(!Endereco.isEmpty());
  Web0->setProperty("endereco", Endereco);
  Web0->setToolTip(Endereco);
  QImage figura;
  if (!Endereco.isEmpty()) {
    const PaginaVisualizada p = PaginaParaVisualizar(SessaoDoPrograma().Apelido(), Endereco);
    // The page comes either as a local file or as bytes already in memory. If neither can be read
    // as an image, figura stays null and the address is shown instead.
    if (!p.Local.isEmpty()) figura = kv::imagem::LeImagem(p.Local.toLocalFile());
    else if (p.Figura) figura.loadFromData(p.Dados);
  }
  // The store's picture itself; its address when it is no picture or cannot be read.
  if (figura.isNull()) {
    Web0->setText(Endereco);
    return;
  }
  // Only shrinks, keeping the proportions: 1200 by 600 becomes 600 by 300, 500 by 800 becomes 250
  // by 400, and 300 by 200 stays as it is.
  if (figura.width() > 600 || figura.height() > 400) figura = figura.scaled(600, 400, Qt::KeepAspectRatio);
  Web0->setPixmap(QPixmap::fromImage(figura));
}

void TEstoqueCadastro::NewExpandirClick(QObject*) {
  const QString endereco = Web0->property("endereco").toString().trimmed();
  if (!endereco.isEmpty()) VisualizaImagem(u"web"_s, endereco);
}

void TEstoqueCadastro::ImagemFastSelectItem(QListWidgetItem* Item) {
  TZQuery& estoque = Arquivos->Estoque;
  if (!Item || !estoque.Active() || estoque.IsEmpty()) return;
  // Each picture's item sits at the row of its number.
  const qint64 numero = ImagemFast->row(Item);
  // Choosing the picture the product already has asks nothing and writes nothing.
  if (numero == estoque.FieldByName(u"imfast"_s)->AsLargeInt()) return;
  // Stored past the product's before-edit rule, never past its right.
  if (recusaSemDireitoDeAlterar()) return;
  // Any answer other than "SIM" leaves the product unchanged.
  if (MostraMensagem(ApelidoLogado + u", deseja alterar a imagem do fast food deste produto ?"_s, u"Responda-me"_s,
                     u"?"_s, 0, clYellow, 0, 0) != u"SIM")
    return;
  // Stored at once, without the product's save rules.
  const QString recno = recnoFoto();
  // The row number was taken before the list is refreshed, so the update, the check and the Locate
  // below all speak of the same product even if the cursor moves.
  TZQuery q(redeFotos());
  q.SQL.SetText(u"update estoque set imfast=:imfast where recno=:recno"_s);
  q.ParamByName(u"imfast"_s)->SetAsInteger(static_cast<int>(numero));
  q.ParamByName(u"recno"_s)->SetAsString(recno);
  q.ExecSQL();
  // No row changed: the product is gone, or another workstation chose that
  // picture just before (then it stands).
  bool gravada = q.RowsAffected() > 0;
  // A zero count alone does not prove a failure. If product 57 is still found, the picture counts
  // as stored; if the search comes back empty, the product was deleted.
  if (!gravada) {
    TZQuery existe(redeFotos());
    existe.SQL.SetText(u"select recno from estoque where recno=:recno"_s);
    existe.ParamByName(u"recno"_s)->SetAsString(recno);
    existe.Open();
    gravada = !existe.IsEmpty();
  }
  // Done in both outcomes: the list then holds the stored imfast, which the next click is compared
  // with, and a deleted product leaves it.
  estoque.Refresh();
  estoque.Locate(u"recno"_s, recno);
  // A product deleted at another workstation since the list was read takes
  // no picture: said so, and the picture shown stays the one it had.
  if (!gravada) {
    MostraMensagem(ApelidoLogado + u", este produto foi excluído em outra estação: a imagem do fast food não foi "
                                   u"gravada !!!"_s,
                   u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0);
    return;
  }
  ColocaImagem(static_cast<int>(numero));
}

// Unlike choosing a picture, this goes through the dataset, so a product already in edit has its
// other typed changes posted too. No question is asked first.
void TEstoqueCadastro::BtLimparImagemClick(QObject*) {
  TZQuery& estoque = Arquivos->Estoque;
  if (!estoque.Active() || estoque.IsEmpty()) return;
  if (!editandoFoto(&estoque)) {
    // Without the question before an edit, never without its right; the save's
    // rules still apply.
    if (recusaSemDireitoDeAlterar()) return;
    // The handler is put back on both paths, normal and exception; left out, later edits of any
    // product would skip their before-edit rule.
    const TDataSetNotifyEvent antes = std::exchange(estoque.BeforeEdit, nullptr);
    try {
      estoque.Edit();
    } catch (...) {
      estoque.BeforeEdit = antes;
      throw;
    }
    estoque.BeforeEdit = antes;
  }
  // The same -1 that ColocaImagem keeps for no picture.
  estoque.FieldByName(u"imfast"_s)->SetAsInteger(-1);
  try {
    estoque.Post();
  } catch (const EAbort&) {
    if (editandoFoto(&estoque)) throw;
  }
  // Set by hand instead of through ColocaImagem, which would leave the icon empty for -1.
  ImagemFastAtual->setIcon(QIcon(CaminhoPrograma(u"\\bmp\\naofumante.bmp"_s)));
  ImagemFastAtual->setProperty("figura", -1);
}

// Writes each column and value pair into the store row and leaves it in edit; the pending work is
// handed over to GravaFotoELojaPendentes when mostraFotos next runs. The columns must be among
// those SqlLojaProduto reads.
void TEstoqueCadastro::aplicaLoja(const CamposLoja& Campos) {
  TZQuery& loja = Arquivos->EstoqueLoja;
  if (!loja.Active() || loja.IsEmpty()) return;
  if (!editandoFoto(&loja)) loja.Edit();
  for (const auto& [coluna, valor] : Campos) loja.FieldByName(coluna)->SetAsString(valor);
}

// Runs on the user's choice, as the filling in mostraFotos is blocked. The row's store id goes
// along, so the columns to change can depend on it.
void TEstoqueCadastro::CbAtivoEcommerceChange(QObject*) {
  const TDataSet& loja = Arquivos->EstoqueLoja;
  if (!loja.Active() || loja.IsEmpty()) return;
  aplicaLoja(
      MudancaAtivoLoja(CbAtivoEcommerce->currentText() == u"Sim", loja.FieldByName(u"id_lojakelvor"_s)->AsLargeInt()));
}

void TEstoqueCadastro::CbDestaqueEcommerceChange(QObject*) {
  const TDataSet& loja = Arquivos->EstoqueLoja;
  if (!loja.Active() || loja.IsEmpty()) return;
  // Taken from the position in the combo, not from its text as CbAtivoEcommerceChange does:
  // reordering the entries would change what is written.
  aplicaLoja(MudancaDestaqueLoja(CbDestaqueEcommerce->currentIndex() == 0,
                                 loja.FieldByName(u"id_lojakelvor"_s)->AsLargeInt()));
}

void TEstoqueCadastro::ImOculosDescricaoEcomerceClick(QObject*) {
  TZQuery& loja = Arquivos->EstoqueLoja;
  if (!loja.Active() || loja.IsEmpty()) return;
  // Serves only the viewer's title, so a closed or empty list just leaves the brackets empty.
  const QString produto =
      Arquivos->Estoque.Active() && !Arquivos->Estoque.IsEmpty()
          ? Arquivos->Estoque.FieldByName(u"descricao"_s)->AsString()
          : QString();
  // The long text is edited in the viewer and saved back into the store row.
  SetWindowState(wsMinimized);
  VisualizarTexto(loja.FieldByName(u"descricao_lojakelvor"_s)->AsString(),
                  u"Descrição detalhada do produto para o E-commerce produto ("_s + produto + u')',
                  DbDescricaoEcomerce, u"estoque"_s, u"descricao_lojakelvor"_s, QString(), &loja);
  SetWindowState(wsMaximized);
  FocaCampo(DbDescricaoEcomerce, u"N"_s);
}

// "Apagar Foto" beside the file's name: the product's picture file taken off,
// for a user who may alter the product.
void TEstoqueCadastro::ImLocLimparClick(QObject*) {
  TZQuery& e = Arquivos->Estoque;
  if (!e.Active() || e.IsEmpty()) return;
  // The right is read from the state of BtAlterar, so whatever enables or disables that button
  // also governs this one.
  if (!BtAlterar->isEnabled()) {
    MostraMensagem(ApelidoLogado + u", você não tem direito a apagar essa foto !!!"_s, u"Atenção"_s, u"OK"_s, 0, clRed,
                   0, 0);
    return;
  }
  if (MostraMensagem(ApelidoLogado + u", deseja realmente apaga a foto desse registro ?"_s, u"Responda-me"_s, u"?"_s,
                     0, clYellow, 0, 0) != u"SIM")
    return;
  // The product shown, by its own row: its code may have passed to another
  // product at another workstation since the list was read.
  const qint64 recno = e.FieldByName(u"recno"_s)->AsLargeInt();
  // Writes straight to the table, past the dataset and its save rules. The column becomes an empty
  // text here and null in limpaFotoProduto; carregaFotoArquivo treats both as no file.
  TZQuery q(redeFotos());
  q.SQL.SetText(u"update estoque set localfotoproduto='' where recno=:recno"_s);
  q.ParamByName(u"recno"_s)->SetAsLargeInt(recno);
  q.ExecSQL();
  // No row changed: the product is gone, or its photo was already taken off
  // at another workstation (then it stands as asked).
  if (q.RowsAffected() == 0) {
    TZQuery existe(redeFotos());
    existe.SQL.SetText(u"select recno from estoque where recno=:recno"_s);
    existe.ParamByName(u"recno"_s)->SetAsLargeInt(recno);
    existe.Open();
    if (existe.IsEmpty()) {
      MostraMensagem(ApelidoLogado + u", este produto foi excluído em outra estação: a foto não foi apagada !!!"_s,
                     u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0);
      return;
    }
  }
  // EstoqueImagem still holds the old path after the direct update, so it is read again and the
  // picture disappears from the tab.
  mostraFotos();
}

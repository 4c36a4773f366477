// The customer register's pictures: the customer's photo beside the list, the
// signature on "Análise de Crédito" and the animal's photo on "Animal", each
// pasted from the clipboard, erased or loaded from a file. A file is read by
// its content and stored as JPEG at once; the clipboard is only read, by the
// paste buttons, and no work file is written.
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "customers/gui/CadCliente.h"
#include "customers/gui/CadClienteImagem.h"
#include "customers/gui/GradeRegistro.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvDialogo.h"
#include "platform/KvSysUtils.h"

namespace {

void mostraImagemCliente(QLabel* Rotulo, const QByteArray& Dados) {
  QPixmap p;
  if (!Dados.isEmpty() && p.loadFromData(Dados)) Rotulo->setPixmap(p);
  else Rotulo->clear();
}

}  // namespace

void TCadastroCliente::ligaFotos() {
  const struct {
    QAbstractButton *Cola, *Apaga, *Carrega;
    QLabel* Imagem;
  } grupos[] = {{AdicionarImagem, LimparImagem, CapturarFoto, ImLogo},
                {AdicionarAssinatura, LimparAssinatura, CapturarAssinatura, ImAssinatura},
                {AdicionarImagemAnimal, LimparImagemAnimal, CapturarFotoAnimal, ImAnimal}};
  for (const auto& g : grupos) {
    QLabel* im = g.Imagem;
    LigaCliqueRegistro(this, g.Cola, [this, im] { AdicionarImagemClick(im); });
    LigaCliqueRegistro(this, g.Apaga, [this, im] { LimparImagemClick(im); });
    LigaCliqueRegistro(this, g.Carrega, [this, im] { CapturarFotoClick(im); });
  }
}

void TCadastroCliente::mostraFotos() {
  ImLogo->clear();
  ImAssinatura->clear();
  if (!Cliente.Active() || Cliente.IsEmpty() || Cliente.State() == dsInsert) return;
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("select foto,assinatura from cliente where recno=:r"));
  q.ParamByName(QStringLiteral("r"))->SetAsLargeInt(Cliente.FieldByName(QStringLiteral("recno"))->AsLargeInt());
  q.Open();
  if (q.IsEmpty()) return;
  mostraImagemCliente(ImLogo, q.FieldByName(QStringLiteral("foto"))->AsBytes());
  mostraImagemCliente(ImAssinatura, q.FieldByName(QStringLiteral("assinatura"))->AsBytes());
}

// Stores the customer's photo or signature (empty: erased) at once, after
// saving a customer being typed; under the right to change customers.
bool TCadastroCliente::gravaFotoCliente(QLabel* Imagem, const QByteArray& Jpeg) {
  if (Cliente.State() == dsInsert || Cliente.State() == dsEdit) {
    if (!Gravar()) return false;
  }
  if (!Cliente.Active() || Cliente.IsEmpty()) return false;
  if (!DireitoEditar) {
    MostraMensagem(ApelidoLogado + QStringLiteral(" você não tem direito a alterar este arquivo, operação abortada !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  if (!imagemcliente::GravaImagemCliente(&KvDb->Rede, Cliente.FieldByName(QStringLiteral("recno"))->AsLargeInt(),
                                         Imagem == ImAssinatura, Jpeg)) {
    const QString cliente = Cliente.FieldByName(QStringLiteral("fantasia"))->AsString();
    MostraMensagem(ApelidoLogado + QStringLiteral(", o cliente [") + cliente +
                       QStringLiteral("] foi excluído em outra estação: nada foi gravado !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  mostraImagemCliente(Imagem, Jpeg);
  Status0->setText(QStringLiteral("Gravado"));
  return true;
}

// The animal being edited (a new one when the customer has none) gets the
// picture (empty: erased) and is saved under the pet rules.
void TCadastroCliente::fotoAnimal(const QByteArray& Jpeg, bool Grava) {
  if (!PetAnimal.Active() || Cliente.IsEmpty()) return;
  if (PetAnimal.State() != dsInsert && PetAnimal.State() != dsEdit) {
    if (PetAnimal.IsEmpty()) PetAnimal.Append();
    else PetAnimal.Edit();
  }
  TField* f = PetAnimal.FieldByName(QStringLiteral("foto"));
  if (Jpeg.isEmpty()) f->Clear();
  else f->SetAsBytes(Jpeg);
  mostraImagemCliente(ImAnimal, Jpeg);
  if (Grava) gravaAnimal();
}

void TCadastroCliente::AdicionarImagemClick(QLabel* Imagem) {
  const QByteArray jpeg = imagemcliente::JpegDaImagem(QApplication::clipboard()->image());
  if (jpeg.isEmpty()) return;  // nothing to paste
  if (Imagem == ImAnimal) fotoAnimal(jpeg, false);
  else gravaFotoCliente(Imagem, jpeg);
}

void TCadastroCliente::LimparImagemClick(QLabel* Imagem) {
  if (Imagem == ImAnimal) {
    if (!PetAnimal.Active() || PetAnimal.IsEmpty()) return;
    fotoAnimal({}, true);
  } else {
    gravaFotoCliente(Imagem, {});
  }
}

void TCadastroCliente::CapturarFotoClick(QLabel* Imagem) {
  const QString filtro = QStringLiteral("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmap (*.Bmp)|*.bmp");
  const bool animal = Imagem == ImAnimal;
  if (animal) {
    // The animal is started or put in edit before the file is chosen.
    if (!PetAnimal.Active() || Cliente.IsEmpty()) return;
    if (PetAnimal.State() != dsInsert && PetAnimal.State() != dsEdit) {
      if (PetAnimal.IsEmpty()) PetAnimal.Append();
      else PetAnimal.Edit();
    }
  }
  const TWindowState antes = WindowState();
  if (!animal) SetWindowState(wsMinimized);
  const QString arquivo = kv::DialogoAbrirArquivo(QStringLiteral("Abrir"), filtro, CaminhoPrograma(QStringLiteral("\\bmp")));
  if (!animal) SetWindowState(antes == wsMinimized ? wsNormal : antes);
  activateWindow();
  if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) return;
  QString recusa;
  const QByteArray jpeg = imagemcliente::JpegDoArquivo(arquivo, &recusa);
  if (!recusa.isEmpty()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", ") + recusa + QStringLiteral(": nada foi gravado !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  if (jpeg.isEmpty()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", o arquivo [") + arquivo + QStringLiteral("] não contém uma imagem !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  if (animal) fotoAnimal(jpeg, true);
  else gravaFotoCliente(Imagem, jpeg);
}

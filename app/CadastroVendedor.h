#pragma once
// The register of employees and sellers "Vendedor e Direitos" (TCadastroVendedor):
// the list of the people with its filter and sort, the pages of the current row,
// the save and delete through the rules (app/CadastroVendedorRegras.h), the user's
// access page with the rights tree, the profile menu and copy, the remote password
// test, the mobile rights and the listings.
#include <QHash>
#include <QPixmap>
#include <QString>

#include "app/ui_CadastroVendedor.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

class QMenu;
class QTreeWidget;
class QProgressBar;

class TCadastroVendedor : public TForm, public Ui::TCadastroVendedor {
  Q_OBJECT
public:
  explicit TCadastroVendedor(QWidget* owner = nullptr);

  TZQuery Vendedor;
  TDataSource DsVendedor{&Vendedor};
  TZQuery VisiEmp;
  TDataSource DsVisiEmp{&VisiEmp};
  TZQuery Atividades;
  TDataSource DsAtividades{&Atividades};
  TZQuery Rotinas;
  TDataSource DsRotinas{&Rotinas};
  // The four photos of the current person, read apart from the list.
  TZQuery Fotos;
  TDataSource DsFotos{&Fotos};
  QMenu* MenuFoto = nullptr;
  QMenu* MenuPerfil = nullptr;

  // The list's state: where clause and its description, order column.
  QString Onde, DescricaoFiltro, Ordem = QStringLiteral("Nome");
  // The name as it was when editing began.
  QString NomeAnterior;
  bool ModoSenha = false;

  // Prepares and shows the screen; with a name the list is filtered by it; with a
  // control the screen is shown and the control focused, else shown modally when
  // a name was given. Mode "senha" opens on the "Internet" page.
  void EditarFuncionario(const QString& Nome, QWidget* Controle, const QString& Modo);

  void AbreLista(const QString& Recno = QString());
  void Filtrar();
  void LimparFiltro();
  void CancelarFiltro();
  void Incluir();
  void Editar();
  bool Gravar();
  void Cancelar();
  void Excluir();
  void PaginaMudou();
  void MontaArvore();
  void MontaArvoreMobile();
  void AlternaDireito(QTreeWidget* Arvore, class QTreeWidgetItem* Item);
  void TodosDireitos(bool Concede);
  void Localizar();
  void CopiarPerfil();
  void TestarSenhaRemota();
  void ExecutarImpressao();
  // The activities page: the person's activities, one chosen in the activities
  // lookup (a new row, or the current row's), deleted, or imported from the sector.
  void AbreAtividades();
  void EscolheAtividade(bool Nova);
  void ExcluirAtividade();
  void ImportarSetor();
  // The observation memo takes a new entry through the complement window; the
  // pending changes are saved first.
  void ComplementaObservacao();
  // The e-mail list of the people listed, into the program's "txt" folder.
  void GerarListaEmail();
  // F3 on the grid under the cursor: the companies of the visible-companies page,
  // the activities, or the list's company column.
  void LookupF3(QWidget* Grade);
  // The photos of the current row; the photo menu of a photo (double click):
  // a picture file chosen, the clipboard's picture, or none.
  void LeFotos();
  void MenuDaFoto(class TDBImage* Foto);
  void FotoDeArquivo();
  void ColarFoto();
  void ApagarFoto();

  QString IdAtual() const;
  QString ApelidoAtual() const;

private:
  class TDBImage* foto_ = nullptr;  // the photo the menu acts on
  QHash<QString, QPixmap> figurasLista_;  // the pictures of the list's name cells, read once
  void pintaCelula(const QRect& Rect, int DataCol, TColumn* Column, unsigned State);
  bool editarPeloBotao_ = false;    // the edit begun by the button or the save: no question
  bool incluindo_ = false;          // the insert begun by "Incluir"
  void recusa(const QString& Texto, QWidget* Foco, const QString& Tipo = QStringLiteral("OK"));
  bool editando() const;
  QString totalMensal() const;
  void campos();
  void listagemAnalitica();
  void listagemSintetica();
  void despesasTrabalhistas(bool ComFuncionario);
};

// Opens the register as the tables and utilities menus do: the main form is
// minimised; an open register is brought up maximised, else a new one opens
// (mode "senha" on the utilities menu).
void AbreCadastroVendedor(const QString& Modo);
// Installs the register as what the menus' "Vendedores" and "Usuários e Direitos"
// open.
void InstalaCadastroVendedor();

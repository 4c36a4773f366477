// The customer register's page "Animal" (pet-shop profile): the customer's
// animals saved through the pet rules, and the panel of animals without owner
// attached to the current customer.
#include <QPixmap>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/CadPetRegras.h"
#include "customers/gui/CadCliente.h"
#include "customers/gui/GradeRegistro.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvGrade.h"

// Keeps three datasets in step on the form: the current customer's animals, the animals without an
// owner, and the consultations of the ownerless animal selected. ligaAnimais has to run before the
// first abreAnimais, because it supplies the connection, the two calculated name fields and the
// handlers that the opening relies on. An edited row travels from BeforePost to gravaAnimal, which
// checks it, writes it through the pet rules, cancels the dataset's own edit and reloads the list.
// Linking or deleting an animal also ends by reading the affected lists again, so the grids show
// what the database holds.
void TCadastroCliente::ligaAnimais() {
  TZConnection* rede = &KvDb->Rede;
  for (TZQuery* q : {&PetAnimal, &Animal, &PetConsulta}) q->SetConnection(rede);
  DbgPetAnimal->SetDataSource(&DsPetAnimal);
  DbgAnimal->SetDataSource(&DsAnimal);
  DbgConsulta->SetDataSource(&DsPetConsulta);
  DbgAnimal->SetReadOnly(true);
  DbgConsulta->SetReadOnly(true);
  // The casts to QWidget give the list one element type; the dynamic_cast then reaches the data
  // link. Its result is used without a test, so a control added here must also derive from
  // TLigacaoControle.
  for (QWidget* w : {static_cast<QWidget*>(DbChip), static_cast<QWidget*>(DbPedigree),
                     static_cast<QWidget*>(DbAtualizadoAnimal), static_cast<QWidget*>(DbFaleceu),
                     static_cast<QWidget*>(DbPetCodigo)})
    dynamic_cast<TLigacaoControle*>(w)->SetDataSource(&DsPetAnimal);
  DbAtualizadoAnimal->SetReadOnly(true);
  DbObservacaoConsulta->SetDataField(QStringLiteral("observacao"));
  DbObservacaoConsulta->SetDataSource(&DsPetConsulta);
  DbReceitaConsulta->SetDataField(QStringLiteral("obsreceita"));
  DbReceitaConsulta->SetDataSource(&DsPetConsulta);
  // The default veterinarian is looked up once, and only when the animal page is among the tabs;
  // OnNewRecord hands it to each new animal.
  if (Pagina->indexOf(PgAnimal) >= 0) veterinarioPadrao_ = pet::VeterinarioPadrao(rede, NomeUsuarioLogado);

  // The veterinarian's and the housing's names, looked up by their numbers
  // (each number read once per opening of the list).
  for (const char* c : {"veterinario", "habitacao"})
    PetAnimal.AddField(QString::fromLatin1(c), ftString, 50, fkCalculated);
  // Runs per row, so the names are cached by number: with veterinarian 7 on three rows, the first
  // row queries and the other two read the hash. A number of zero or below gives an empty name
  // without a query. A name that comes back empty is cached too, until abreAnimais clears both
  // hashes.
  PetAnimal.OnCalcFields = [this](TDataSet* d) {
    const auto nome = [this, d](const char* Id, const QString& Sql, QHash<qint64, QString>& Cache) {
      const qint64 id = d->FieldByName(QLatin1String(Id))->AsLargeInt();
      if (id <= 0) return QString();
      if (!Cache.contains(id)) Cache.insert(id, pet::NomePorNumero(&KvDb->Rede, Sql, id));
      return Cache.value(id);
    };
    d->FieldByName(QStringLiteral("veterinario"))
        ->SetAsString(nome("id_veterinario", QStringLiteral("select nome from dentista where recno=:n"), veterinarios_));
    d->FieldByName(QStringLiteral("habitacao"))
        ->SetAsString(nome("id_habitacao", QStringLiteral("select descricao from pethabitacao where id_habitacao=:n"),
                           habitacoes_));
  };

  // An animal can be started only on an existing customer row that is not being edited or
  // inserted, because OnNewRecord copies that row's id_cliente into it.
  PetAnimal.BeforeInsert = [this](TDataSet*) {
    if (Cliente.IsEmpty() || Cliente.State() != dsBrowse) Abort();
  };
  // The defaults are set with the new animal, before anything is typed in it:
  // one left untouched is dropped when left, not refused by its checks.
  PetAnimal.OnNewRecord = [this](TDataSet*) {
    pet::PreencheNovoAnimal(&PetAnimal, Cliente.FieldByName(QStringLiteral("id_cliente"))->AsLargeInt(),
                            veterinarioPadrao_, &KvDb->Rede);
    // The code as first proposed is kept, since the user may type another over it; gravaAnimal
    // passes both the row and this proposal to the rules.
    codigoPetProposto_ = PetAnimal.FieldByName(QStringLiteral("codigo"))->AsString();
  };
  PetAnimal.AfterInsert = [this](TDataSet*) { Status0->setText(QStringLiteral("Inclusão")); };
  // Leaving an edited row saves it through the rules; the dataset never writes it itself.
  PetAnimal.BeforePost = [this](TDataSet*) {
    // The flag is up only while gravaAnimal discards the edit, so a post arriving in that moment
    // does not start a second save.
    if (petGravando_) return;
    gravaAnimal();
    // Abort stops the dataset's own post in both outcomes. After a success the rules have already
    // written the row; after a refusal the row stays in edit with what was typed.
    Abort();
  };
  PetAnimal.AfterScroll = [this](TDataSet*) { mostraAnimal(); };
  Animal.AfterScroll = [this](TDataSet*) { animalScroll(); };
  // Opening runs the same reload as scrolling, so the consultations are also queried, and emptied,
  // when no animal without owner is found.
  Animal.AfterOpen = [this](TDataSet*) { animalScroll(); };

  // Even rows light green; a dead animal in red, bold, italic and struck out.
  constexpr TColor kVerdeClaroPet = 0xC1FFC1;
  // Any text in falecimento marks the animal as dead; a value of blanks only is trimmed away and
  // leaves the normal style.
  PintaLinhasRegistro(DbgPetAnimal, kVerdeClaroPet, [this](TCanvas* t) {
    if (!PetAnimal.FieldByName(QStringLiteral("falecimento"))->AsString().trimmed().isEmpty()) {
      t->Font.Color = clRed;
      t->Font.Style = fsBold | fsItalic | fsStrikeOut;
    }
  });
  PintaLinhasRegistro(DbgAnimal, kVerdeClaroPet);
  PintaLinhasRegistro(DbgConsulta, kVerdeClaroPet);

  LigaCliqueRegistro(this, BtVincular, [this] { BtVincularClick(); });
  LigaCliqueRegistro(this, BtAnimalSiga, [this] { BtAnimalSigaClick(); });
  LigaCliqueRegistro(this, NewExcluir, [this] { NewExcluirClick(); });
  LigaCliqueRegistro(this, BtAnimalSaida, [this] { BtAnimalSaidaClick(); });
}

void TCadastroCliente::abreAnimais() {
  // Without a customer the query still runs, with -1 as the number, so the grid gets its columns
  // even when there is nobody to list animals for.
  const qint64 id = Cliente.Active() && !Cliente.IsEmpty()
                        ? Cliente.FieldByName(QStringLiteral("id_cliente"))->AsLargeInt()
                        : -1;
  PetAnimal.Close();
  // The caches are emptied before the query opens, so names changed in the lookup tables since the
  // last opening are read again.
  veterinarios_.clear();
  habitacoes_.clear();
  PetAnimal.SQL.SetText(QStringLiteral("select * from petanimal where id_cliente=:c order by nome"));
  PetAnimal.ParamByName(QStringLiteral("c"))->SetAsLargeInt(id);
  PetAnimal.Open();
  MostraColunasRegistro(&PetAnimal, DbgPetAnimal,
                        {{"nome", "Nome", 140},
                         {"nascimento", "Nascimento", 80},
                         {"veterinario", "Veterinário [F3]", 130},
                         {"sexo", "Sexo", 40},
                         {"raca", "Raça [F3]", 100},
                         {"habitacao", "Habitação [F3]", 100},
                         {"pelagem", "Pelagem [F3]", 90},
                         {"especie", "Espécie [F3]", 90},
                         {"chip", "Chip", 0},
                         {"pedigree", "Pedigree", 0},
                         {"codigo", "Código", 0},
                         {"falecimento", "Faleceu", 0},
                         {"atualizado", "Atualizado", 0}});
  // The 8 depends on the order of the list above: indexes 0 to 7, nome to especie, stay visible,
  // and 8 to 12, chip to atualizado, are hidden. A column inserted before chip needs this limit
  // raised by one.
  for (int i = DbgPetAnimal->Columns().Count() - 1; i >= 8; --i) DbgPetAnimal->Columns()[i]->SetVisible(false);
  // The names are chosen with F3, never typed.
  for (const char* c : {"veterinario", "habitacao"}) PetAnimal.FieldByName(QLatin1String(c))->SetReadOnly(true);
  mostraAnimal();
}

void TCadastroCliente::mostraAnimal() {
  // Age and photo are filled by code, so they are cleared first; otherwise an empty list or an
  // animal without photo would keep showing the previous animal's.
  DbIdade->clear();
  ImAnimal->clear();
  if (!PetAnimal.Active() || PetAnimal.IsEmpty()) return;
  const auto data = [this](const char* c) {
    const QVariant v = PetAnimal.FieldByName(QLatin1String(c))->Value();
    return v.isNull() ? QDate() : v.toDate();
  };
  // The age is reckoned with the database server's date instead of the workstation's clock. A null
  // birth or death date is passed on as an invalid QDate.
  DbIdade->setText(pet::IdadeAnimal(data("nascimento"), data("falecimento"),
                                    DateTimeToQDateTime(AgoraServidor(&KvDb->Rede).Data).date()));
  QPixmap foto;
  // loadFromData returns false for empty or unreadable bytes, and the picture then stays cleared.
  if (foto.loadFromData(PetAnimal.FieldByName(QStringLiteral("foto"))->AsBytes())) ImAnimal->setPixmap(foto);
}

// Returns true only after the animal has been written and the list reloaded. With no edit open, on
// a refused check or on a failed write it returns false, and in the last two cases the edit stays
// open for correction.
bool TCadastroCliente::gravaAnimal() {
  if (PetAnimal.State() != dsInsert && PetAnimal.State() != dsEdit) return false;
  // Brings the text still sitting in a focused control into the record, so the checks below see
  // what was typed last.
  PetAnimal.UpdateRecord();
  pet::ObrigatoriosPet o;
  o.Raca = petracaobriga;
  o.Chip = petchipobriga;
  o.Pedigree = petpedigreeobriga;
  o.Especie = petespecieobriga;
  o.Foto = petfotoobriga;
  o.Nascimento = petnascimentoobriga;
  o.Pelagem = petpelagemobriga;
  // Foco may name a control or a grid column. A control with that object name wins; otherwise the
  // column of that field, compared without regard to case, is selected and the grid takes the
  // focus.
  const auto foca = [this](const QString& Foco) {
    if (QWidget* w = findChild<QWidget*>(Foco)) {
      w->setFocus();
      return;
    }
    for (int i = 0; i < DbgPetAnimal->Columns().Count(); ++i)
      if (DbgPetAnimal->Columns()[i]->FieldName().compare(Foco, Qt::CaseInsensitive) == 0)
        DbgPetAnimal->SetSelectedIndex(i);
    DbgPetAnimal->setFocus();
  };
  const pet::RecusaAnimal recusa = pet::ConfereAnimal(&PetAnimal, o, &KvDb->Rede);
  if (recusa.Recusa()) {
    MostraMensagem(ApelidoLogado + recusa.Mensagem, QStringLiteral("Atenção"),
                   recusa.Erro ? QStringLiteral("ERRO") : QStringLiteral("OK"), 0, clRed, 0, 0);
    foca(recusa.Foco);
    return false;
  }
  // Read before the write, because the Cancel further down ends the insert state.
  const bool inserindo = PetAnimal.State() == dsInsert;
  const pet::ResultadoAnimal r =
      pet::GravaAnimal(SessaoDoPrograma().Apelido(), &PetAnimal, inserindo, codigoPetProposto_,
                       Cliente.FieldByName(QStringLiteral("recno"))->AsLargeInt());
  if (!r.Ok()) {
    MostraMensagem(ApelidoLogado + r.Erro, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    // An error that names no field sends the focus to the animals' grid.
    foca(r.Foco.isEmpty() ? QStringLiteral("DbgPetAnimal") : r.Foco);
    return false;
  }
  // The rules have already stored the row, so the dataset's copy is thrown away; posting it would
  // write the animal a second time.
  petGravando_ = true;
  PetAnimal.Cancel();
  petGravando_ = false;
  abreAnimais();
  // Reopening loses the position, so the saved animal is found again by the recno the write
  // returned, which also works for a new one.
  PetAnimal.Locate(QStringLiteral("recno"), r.Recno);
  // The focus returns to the grid of the page in view, as a save may also finish while another
  // page than the animals' is showing.
  Status0->setText(QStringLiteral("Gravado"));
  (Pagina->currentWidget() == PgAnimal ? static_cast<QWidget*>(DbgPetAnimal) : DbgCliente)->setFocus();
  return true;
}

void TCadastroCliente::BtVincularClick() {
  Animal.Close();
  Animal.SQL.SetText(pet::SqlAnimaisSemDono());
  // Opening fires AfterOpen, so the consultations of the first animal are already loaded when the
  // panel appears.
  Animal.Open();
  MostraColunasRegistro(&Animal, DbgAnimal, {{"nome", "Nome do animal", 160}, {"raca", "Raça", 100}});
  FormataTituloGrade(DbgAnimal, clMaroon, clWhite, 0);
  PnVincular->setVisible(true);
  DbgAnimal->setFocus();
}

// Called for every move in the ownerless list; an empty list passes -1, so the consultations do
// not stay on the animal shown before.
void TCadastroCliente::animalScroll() {
  PetConsulta.Close();
  PetConsulta.SQL.SetText(pet::SqlConsultasAnimal());
  PetConsulta.ParamByName(QStringLiteral("animal"))
      ->SetAsLargeInt(Animal.IsEmpty() ? -1 : Animal.FieldByName(QStringLiteral("id_animal"))->AsLargeInt());
  PetConsulta.Open();
  MostraColunasRegistro(&PetConsulta, DbgConsulta, {{"data", "Data", 80}, {"nome", "Veterinário", 140}});
}

void TCadastroCliente::BtAnimalSigaClick() {
  if (!Animal.Active() || Animal.IsEmpty() || Cliente.IsEmpty()) return;
  // Only the answer SIM goes on; any other way of closing the question changes nothing.
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", deseja criar vínculo entre o animal [") +
                         Animal.FieldByName(QStringLiteral("nome"))->AsString() + QStringLiteral("] e o cliente [") +
                         Cliente.FieldByName(QStringLiteral("fantasia"))->AsString() + QStringLiteral("] ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM")) {
    const QString recusa = pet::VinculaAnimal(&KvDb->Rede, Animal.FieldByName(QStringLiteral("id_animal"))->AsLargeInt(),
                                              Animal.FieldByName(QStringLiteral("nome"))->AsString(),
                                              Cliente.FieldByName(QStringLiteral("id_cliente"))->AsLargeInt());
    if (!recusa.isEmpty())
      MostraMensagem(ApelidoLogado + recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    // Both lists are read again, as a linked animal leaves this one and joins the customer's. This
    // happens after a refusal as well, since the animal may have changed in the meantime.
    Animal.Refresh();
    abreAnimais();
  }
  DbgAnimal->setFocus();
}

void TCadastroCliente::NewExcluirClick() {
  if (!Animal.Active() || Animal.IsEmpty()) return;
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", deseja excluir o animal [") +
                         Animal.FieldByName(QStringLiteral("nome"))->AsString() + QStringLiteral("] ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM")) {
    const QString recusa = pet::ExcluiAnimalSemDono(&KvDb->Rede,
                                                    Animal.FieldByName(QStringLiteral("id_animal"))->AsLargeInt(),
                                                    Animal.FieldByName(QStringLiteral("nome"))->AsString());
    if (!recusa.isEmpty())
      MostraMensagem(ApelidoLogado + recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    // Only the ownerless list is refreshed; the animal belonged to no customer, so the customer's
    // own list is unaffected.
    Animal.Refresh();
  }
  DbgAnimal->setFocus();
}

void TCadastroCliente::BtAnimalSaidaClick() {
  // Both queries are closed along with the panel; the link and delete buttons test Animal.Active()
  // and do nothing until BtVincularClick opens it again.
  PnVincular->setVisible(false);
  Animal.Close();
  PetConsulta.Close();
  DbgCliente->setFocus();
}

// Deleting the current animal (the register's delete button on the page
// "Animal"): only after a supervisor's release under "petanimalexcluir".
void TCadastroCliente::excluiAnimal() {
  if (!PetAnimal.Active() || PetAnimal.IsEmpty()) return;
  // An animal still being inserted has no stored row, so dropping the insert is enough and no
  // release is asked for.
  if (PetAnimal.State() == dsInsert) {
    PetAnimal.Cancel();
    return;
  }
  const auto texto = [this](const char* c) { return PetAnimal.FieldByName(QLatin1String(c))->AsString(); };
  const QString detalhe = QStringLiteral("Animal excluído:") + texto("nome") + u'\n' + QStringLiteral("código:") +
                          texto("codigo") + u'\n' + QStringLiteral("chip:") + texto("chip") + u'\n' +
                          QStringLiteral("Proprietário: Id [") + texto("id_cliente") + QStringLiteral("] ") +
                          Cliente.FieldByName(QStringLiteral("fantasia"))->AsString() + u'\n';
  // The animal named in the release's detail: its log says which animal, also
  // for a refused attempt, and a user who holds the right himself is released
  // without the dialog (no text is preset for the releaser).
  if (!LiberacaoSupervisor(QStringLiteral("Exclusão de Animal"), QStringLiteral("petanimalexcluir"), QString(), 0,
                           Variaveis ? int(Variaveis->CorSolida.Color) : int(clNavy), 0, detalhe))
    return;
  // An open edit is dropped only once the release is given, so a refused one leaves the typed
  // values in place. It must go before the delete, or the row could still reach BeforePost and be
  // saved.
  if (PetAnimal.State() == dsEdit) PetAnimal.Cancel();
  pet::ExcluiAnimal(&KvDb->Rede, PetAnimal.FieldByName(QStringLiteral("recno"))->AsLargeInt());
  abreAnimais();
  DbgPetAnimal->setFocus();
}

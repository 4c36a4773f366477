#pragma once
// The animals of a pet shop's customer: a new animal's values, the checks and
// the save of its row (numbers drawn under a lock in the save's transaction),
// its age, and attaching an animal registered without owner.
#include <QDate>
#include <QString>

class TDataSet;
class TZConnection;
class TZQuery;

namespace pet {

// The network options that make a column mandatory.
struct ObrigatoriosPet {
  bool Raca = false, Chip = false, Pedigree = false, Especie = false, Foto = false, Nascimento = false,
       Pelagem = false;
};

// The default veterinarian: the recno of the doctor whose name is the logged
// user's; 0 when none.
qint64 VeterinarioPadrao(TZConnection* Rede, const QString& NomeUsuario);

// A new animal's values on the record being inserted: the next id_animal, the
// customer, the default veterinarian (none for 0), the server's moment, sex "M"
// and the next numeric code (codes that are no number do not count).
void PreencheNovoAnimal(TDataSet* Animal, qint64 IdCliente, qint64 Veterinario, TZConnection* Rede);

// The first refusal of a save: the text after the login name, the column or
// control to focus, and whether it is an error (else a notice "OK").
struct RecusaAnimal {
  QString Mensagem, Foco;
  bool Erro = false;
  bool Recusa() const { return !Mensagem.isEmpty(); }
};
RecusaAnimal ConfereAnimal(const TDataSet* Animal, const ObrigatoriosPet& Obrigatorios, TZConnection* Rede);

// Writes the animal (after ConfereAnimal passed): a new one in one transaction
// that locks the numbering, keeps its id_animal and code unless another row
// holds them meanwhile (then the highest plus one; a code the user typed that
// is taken is refused); a changed one by its changed columns, each logged. The
// customer's id when the row has none. Empty when written, else the refusal
// (after the login name) or the failure.
struct ResultadoAnimal {
  qint64 Recno = 0;
  QString Erro, Foco;
  bool Ok() const { return Erro.isEmpty(); }
};
// Apelido: the user who saves (his log row and conflict notice).
ResultadoAnimal GravaAnimal(const QString& Apelido, TZQuery* Animal, bool Inserindo, const QString& CodigoProposto,
                            qint64 IdCliente);

// The animal's age: to its death when it died, else to Hoje ("" without birth).
QString IdadeAnimal(const QDate& Nascimento, const QDate& Falecimento, const QDate& Hoje);

// The animals without owner and the last consultations of one (bound: :animal).
QString SqlAnimaisSemDono();
QString SqlConsultasAnimal();
// The one text column of the row a statement with ":n" finds for Numero ("" when none).
QString NomePorNumero(TZConnection* Rede, const QString& Sql, qint64 Numero);
// Deletes the animal by its recno.
void ExcluiAnimal(TZConnection* Rede, qint64 Recno);
// Attaches an animal without owner to the customer, or deletes it, while the
// animal, read under lock in the posting, still has no owner: one another
// workstation attached to a customer (or deleted) since the panel listed it is
// refused, nothing written, and keeps its owner. Returns the refusal after the
// login name ("" when done); Nome names the animal in it.
QString VinculaAnimal(TZConnection* Rede, qint64 IdAnimal, const QString& Nome, qint64 IdCliente);
QString ExcluiAnimalSemDono(TZConnection* Rede, qint64 IdAnimal, const QString& Nome);

}  // namespace pet

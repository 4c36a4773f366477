#pragma once
// What the before-post rules of the lookup tables see of the row being stored
// (PostagemTabela), and the rules of each family of tables: finance and accounts,
// fiscal documents and places, stock and production, people and organizer, health,
// pet shop and union. TTabela::AntesGravar and AuxAntesGravar hand each posted row
// to RegrasAntesGravar before the write path; a refusal shows its message with the
// column of the field at fault selected and ends the post, so nothing is written
// and the row keeps its state and values.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
struct SessaoPrograma;
class TDataSet;
class TField;
class TZConnection;

// Fills a column closed to typing that the program itself fills (a default, a
// document's kind or owner, a description that follows the product picked): the
// closing is the user's, not the program's, and stays as it was.
void PoeCampoDoPrograma(TField* Campo, const QString& Valor);

// The document whose child rows the screen edits (seals, transport units, drivers
// ...): every stored child row receives its key, its kind and, for some tables,
// the destination or the loading/unloading flag.
struct DonoDocumento {
  QString Chave;
  QString Tipo;
  QString Destino;
  QString CargaDescarga;
};

// Where a refusal leaves the focus: the grid of the row, the main grid, the detail
// grid, or the memo of the detail row's long text.
enum class FocoRecusa { GradeDaLinha, GradePrincipal, GradeDetalhe, MemoDetalhe };

// A key the rules found free for the row (no other row of Tabela holds it),
// kept for the write's posting to read again under lock: another workstation may
// store a row with it between the rules and the write. ComoDuplicado: compared
// as duplicado compares (a blank one of two keys matches blank or null), else as
// achado compares ("a;b|c", each named key equal to its value). DeOutraTabela:
// a key of another table the row may not share (a kit's code no product may
// hold), read again with no row excluded.
struct ChaveLivreTabela {
  QString Tabela, Chaves, Valores;
  bool ComoDuplicado = true;
  bool DeOutraTabela = false;
};

class PostagemTabela {
public:
  // Sessao: the session the rules work in (its user begins the messages, its
  // shared database is read, its workstation's visible companies consulted).
  // Nome: the table of a generic row (TabGen or AuxGen), the dataset's name for a
  // dedicated dataset. Detalhe: a row of the detail grid (AuxGen, AuxPrisec), whose
  // main row is Principal. Foco gives the screen's control of a focus (nullptr
  // without a screen); SelecionaColuna selects a column in the grid of the row.
  PostagemTabela(const SessaoPrograma& Sessao, TDataSet* Dados, const QString& Nome, bool Detalhe, TDataSet* Principal,
                 std::function<QWidget*(FocoRecusa)> Foco, std::function<void(const QString&)> SelecionaColuna,
                 DonoDocumento Dono = {});

  const SessaoPrograma& Sessao;
  TDataSet* const Dados;
  const QString Nome;
  const bool Detalhe;
  TDataSet* const Principal;
  const DonoDocumento Dono;
  // The companies the logged user may see, as the program loaded them (a kit's
  // company is one of them).
  QStringList EmpresasVisiveis;
  // The keys duplicado and achado (with OutraLinha) found free, in order.
  mutable QList<ChaveLivreTabela> ChavesLivres;
  // The rows the row names that referenciado and achadoReferencia found (a
  // company, a result centre, an account, a product ...), in order, read again
  // under lock in the write's posting: another workstation may delete or rename
  // one between the rules and the write. An edit keeps only those its user
  // changed a column of: the others it does not write.
  mutable QList<ChaveLivreTabela> Referencias;

  // The field's text ("" without such a field); the main row's.
  QString valor(const QString& Campo) const;
  QString principal(const QString& Campo) const;
  void poe(const QString& Campo, const QString& Valor) const;
  // The field as a decimal number: a numeric column's value, a text read with
  // the comma as decimal separator (0 when it is no number).
  double decimal(const QString& Campo) const;
  bool temCampo(const QString& Campo) const;
  bool campoVisivel(const QString& Campo) const;
  QString rotulo(const QString& Campo) const;
  bool inserindo() const;

  // The refusal: the nickname (unless SemApelido) and Texto under Titulo, the
  // column of Campo selected (none when empty), the grid focused; the post ends.
  [[noreturn]] void recusa(const QString& Texto, const QString& Campo, const QString& Tipo = QStringLiteral("OK"),
                           bool SemApelido = false, const QString& Titulo = QStringLiteral("Atenção")) const;
  // The same refusal with the focus on another control than the row's grid.
  [[noreturn]] void recusaEm(FocoRecusa Foco, const QString& Texto, const QString& Campo,
                             const QString& Tipo = QStringLiteral("OK")) const;
  // Ends the post without a message of its own (a check that showed its own).
  [[noreturn]] void encerra() const;
  // The same, with the focus on Foco.
  [[noreturn]] void encerraEm(FocoRecusa Foco) const;
  // A warning: the same message, the column selected, and the post goes on.
  void adverte(const QString& Texto, const QString& Campo, const QString& Tipo = QStringLiteral("OK")) const;

  // A reference to Tabela by Coluna: blank refused with Branco (allowed when Branco
  // is empty), a value not found refused with NaoAchado; both select Campo.
  void referencia(const QString& Campo, const QString& Tabela, const QString& Coluna, const QString& Branco,
                  const QString& NaoAchado) const;

  // A row of Tabela whose Chave ("a;b") equals Valor ("x;y"); the first row's
  // Campos are left in ResultadoLocaliza.
  bool existe(const QString& Tabela, const QString& Chave, const QString& Valor,
              const QString& Campos = QStringLiteral("recno")) const;
  // As existe, for a row the posted row names: when found, it is read again
  // under lock in the row's write.
  bool referenciado(const QString& Tabela, const QString& Chave, const QString& Valor,
                    const QString& Campos = QStringLiteral("recno")) const;
  // As achado, for a row the posted row names: when found, it is read again
  // under lock in the row's write.
  bool achadoReferencia(const QString& Tabela, const QString& Chaves, const QString& Valores) const;
  // For a detail row: its main row (Chave equal to Valor in Tabela) is still
  // stored; when found, it is read again under lock in the row's write, so one
  // another workstation deletes meanwhile refuses the row instead of leaving it
  // under no main row. True when there is no stored main row to look for (a new
  // main row not yet saved, or no key).
  bool principalGravada(const QString& Tabela, const QString& Chave, const QString& Valor) const;
  // The same for the row a detail row hangs on that is no main row of the
  // screen (a transport document's, named by the row's owner): the row of Tabela
  // with the keys ("a;b|c" / "x;y|z") is still stored, read again under lock in
  // the row's write. True when the owner's key is blank.
  bool donoGravado(const QString& Tabela, const QString& Chaves, const QString& Valores) const;
  // A row of Tabela with that key other than the current row.
  bool duplicado(const QString& Tabela, const QString& Chave, const QString& Valor) const;
  // At least one row of Tabela with the keys ("a;b" / "x;y"), other than the
  // current row when OutraLinha.
  bool achado(const QString& Tabela, const QString& Chaves, const QString& Valores, bool OutraLinha = false) const;
  // As achado, for a key of another table that the row may not share: when no
  // row holds it, it is read again under lock in the row's write.
  bool achadoEmOutraTabela(const QString& Tabela, const QString& Chaves, const QString& Valores) const;
  // The company is among those the logged user may see (the workstation's list);
  // found, it is read again under lock in the row's write as a reference is.
  bool empresaVisivel(const QString& Empresa) const;

  // New keys: on insert, the proposed value when free, else the register's next
  // code; when blank, the register's next code. The next code comes from the
  // register's counter (ProximoCodigo), so two workstations never take one; a
  // failed draw refuses the record.
  void proximoNumeroLivre(const QString& Tabela, const QString& Coluna, const QString& Campo = QString()) const;
  void ultimoMaisUm(const QString& Tabela, const QString& Campo) const;
  void proximoCodigo(const QString& Tabela, const QString& Campo, const QString& Coluna) const;

private:
  // Whether a reference of these values ("x;y|z") is written by the post: on
  // insert always, on edit when a column the user changed holds one of them.
  bool referenciaDigitada(const QString& Valores) const;
  std::function<QWidget*(FocoRecusa)> foco_;
  std::function<void(const QString&)> seleciona_;
};

// Inside the write's posting, once the row Recno of Tabela is written: the values
// of the first of Chaves (those of Tabela, and those of other tables the row may
// not share) that another row of Tabela, or a row of that other table, holds now,
// read under lock, so a row another workstation stored or is storing with it
// counts (one waits for the other); empty when every key is still free.
QString ChaveTomadaNoLancamento(TZConnection* Rede, const QList<ChaveLivreTabela>& Chaves, const QString& Tabela,
                                qint64 Recno);

// Inside the write's posting: the values of the first of Referencias no row
// holds now, read under a shared lock, so a row another workstation deleted or
// renamed since the rules found it counts (and one it is deleting waits for this
// write, whose row its check of uses then finds); empty when every one is there.
QString ReferenciaSumidaNoLancamento(TZConnection* Rede, const QList<ChaveLivreTabela>& Referencias);

// The rules of the posted row's table or dataset; nothing for a table without
// rules. Each family answers whether the name is one of its own.
void RegrasAntesGravar(PostagemTabela& P);
bool RegrasFinanceiro(PostagemTabela& P);
bool RegrasFiscal(PostagemTabela& P);
bool RegrasEstoque(PostagemTabela& P);
bool RegrasPessoas(PostagemTabela& P);
bool RegrasSaude(PostagemTabela& P);

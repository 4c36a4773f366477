#pragma once
// The catalogue of activity kinds (icatividade) without widgets: the checks before
// a kind is stored or deleted, the pick lists of "Tipo" and "Periodicidade", the
// tree of kinds by sector with its pictures, and the names of a kind's documents
// on the update server.
#include <QList>
#include <QString>
#include <QStringList>

class TZConnection;

// The pick lists of the grid.
QStringList ListaTipoAtividade();      // "Operação Manual", "Automática Calimo"
QStringList ListaPeriodicidade();      // "Mensal", "Diário", "Sempre", "1 min" ... "240 min"
// A typed value of a pick-list column: accepted when, upper-cased and without
// quotes, it is one whole entry of the list (a piece of one, "MIN", would store a
// value no list offers); an empty value clears.
bool AceitaPickup(const QString& Valor, const QStringList& Lista);
// The list's own entry a typed value names ("10 MIN" is "10 min"); empty when none.
QString ValorPickup(const QString& Valor, const QStringList& Lista);
// The message of a refused value.
QString RecusaPickup(const QString& Usuario, const QString& Valor);

// A kind as the grid posts it.
struct TipoAtividade {
  int Recno = 0;  // 0 for a new kind
  QString Nome;
  QString IdSetor;  // as typed; blank when none
  QString Tipo;
};

// A refusal: the message, its title, and the grid column that takes the focus.
struct RecusaProcedimento {
  QString Texto;
  QString Titulo;
  QString Coluna;
  bool Pergunta = false;  // a question: the deletion goes on only on "SIM"
  bool Recusou() const { return !Texto.isEmpty(); }
};

// Before posting, in order: blank name, a name another kind has, blank sector,
// unknown sector. An empty type becomes "Operação Manual".
RecusaProcedimento ChecaTipoAtividade(TZConnection* Rede, TipoAtividade& T, const QString& Usuario);

// Before deleting: a kind with a document on the server, a kind of the automatic
// profile, then the question for a kind still used by an open activity. Its
// reads lock, so inside the deleting posting a use being stored is waited for.
RecusaProcedimento ChecaExclusaoTipoAtividade(TZConnection* Rede, int Recno, const QString& Usuario);

// The picture of a kind in the tree: 4 for automatic kinds, 2 with both
// documents, 0 with only a PDF, 1 without a PDF.
int FiguraTipoAtividade(const QString& LinkDoc, const QString& LinkPdf, const QString& Tipo);

// One kind of the tree: its sector ("Vazio" when blank) and "name [recno]".
struct NoProcedimento {
  int Recno = 0;
  QString Principal;
  QString Secundario;
  int Figura = 1;
};
QList<NoProcedimento> ArvoreProcedimentos(TZConnection* Rede);
// The kind's recno of a tree node's text ("Instalação [12]" gives 12); 0 for a sector.
int RecnoDoNo(const QString& Texto);

// The documents of a kind: Tipo "doc" or "pdf"; the zip on the server is
// Tipo + recno + ".zip" and holds Tipo + recno + the chosen file's extension.
QString ZipProcedimento(const QString& Tipo, int Recno);
// True for the one member a downloaded zip may hold.
bool MembroProcedimentoAceito(const QString& Membro, const QString& Tipo, int Recno);

// "Minhas responsabilidades": the kinds assigned to a user (vendedoratividade),
// by name, with their description and whether a procedure PDF exists.
struct ResponsabilidadeUsuario {
  int IdAtividade = 0;
  QString Nome;
  QString Descricao;
  bool TemPdf = false;
};
QList<ResponsabilidadeUsuario> ResponsabilidadesDoUsuario(TZConnection* Rede, const QString& IdVendedor);
// " Qtde =3 com Procedimento =2 Concluído = 66,67 %"; 0,00 without any kind.
QString ResumoResponsabilidades(const QList<ResponsabilidadeUsuario>& Lista);

// ---- The procedures window's rows and documents.

// One kind as the window shows and edits it.
struct LinhaProcedimento {
  int Recno = 0;  // 0 while new
  QString Nome, IdSetor, Setor, IdResponsavel, Responsavel, Prazo, Visivel, Pontuacao, Tipo, Periodicidade, Ativo,
      Programada;
  QString Descricao, Acompanhamento, Procedimento;  // the memos; the procedure is rich text
  QString LinkDoc, LinkPdf, DocLog, PdfLog;         // read-only here
  // The grid's "Setor [F3]" and "Responsável [F3]": the sector's description and
  // the user's nickname, or "* " + the copied name when the row is gone.
  QString SetorGrade, ResponsavelGrade;
};
// The first 50 kinds by sector, or the one kind Recno (a tree node's).
QList<LinhaProcedimento> LeProcedimentos(TZConnection* Rede, int Recno = 0);
// Writes the kind after ChecaTipoAtividade and after reading the deadline and
// the score as typed ("1.000" is a thousand; blank is none; one that is no whole
// number is refused with its column "prazo" or "pontuacao"): the refusal comes
// back, nothing written; a new kind gets its Recno. A stored kind gets only the
// columns the user changed since Lida, the kind as the grid read it: a column
// another workstation changed meanwhile stays; one both changed takes the
// user's value and he is told once the transaction ended.
RecusaProcedimento GravaProcedimento(TZConnection* Rede, LinhaProcedimento& L, const QString& Usuario,
                                     const LinhaProcedimento& Lida);
// Deletes the kind in one posting, its row locked and ChecaExclusaoTipoAtividade
// run there on what is stored now: a refusal (or the question, unless the user
// already answered it, UsoConfirmado) comes back and nothing is deleted; a kind
// already gone is told.
RecusaProcedimento ExcluiProcedimento(TZConnection* Rede, int Recno, const QString& Usuario,
                                      bool UsoConfirmado = false);
// The chosen sector or user of the F3 lookups: its key and the name copied.
bool DefineSetorProcedimento(TZConnection* Rede, LinhaProcedimento& L, const QString& IdSetor);
bool DefineResponsavelProcedimento(TZConnection* Rede, LinhaProcedimento& L, const QString& IdVendedor);

// A document sent ("doc" or "pdf"): its zip named in the kind and the line
// "[ dd/mm/yyyy hh:mm:ss - user ] Upload DOC" put above its history. False,
// nothing written, when the procedure is no longer stored (deleted at another
// workstation while its document was being sent).
bool GravaEnvioProcedimento(TZConnection* Rede, const QString& Tipo, int Recno, const QString& Usuario);
// A document removed: the kind names no zip of that kind any more.
void RemoveLinkProcedimento(TZConnection* Rede, const QString& Tipo, int Recno);
// A fetched zip unpacked into Pasta when it holds only the kind's document
// (MembroProcedimentoAceito); the path of the file, or empty with the reason.
QString DesempacotaProcedimento(const QString& Zip, const QString& Pasta, const QString& Tipo, int Recno,
                                QString* Erro);

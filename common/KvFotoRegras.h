#pragma once
// The rules of the memo editors and the picture picker: the notices of the
// picture checks, which file is a bitmap, and the statements of the text viewer
// and of the dated memo entry. No widgets.
#include <QSize>
#include <QString>

class TZConnection;
struct SessaoPrograma;

namespace kv::foto {

// The notices of the picture picker (each begins with the name of the user given).
QString AvisoLargura(const QString& Apelido, int LarguraMax);
QString AvisoAltura(const QString& Apelido, int AlturaMax);
QString AvisoTamanhoExato(const QString& Apelido, int LarguraMax, int AlturaMax);
QString AvisoFormato(const QString& Apelido);

// The notice of the first failing limit (width, then height; a limit of 0 or
// less is no limit); empty when the picture passes.
QString ConfereLimites(const QString& Apelido, const QSize& Tamanho, int LarguraMax, int AlturaMax);
// The exact-size notice unless the picture is exactly LarguraMax x AlturaMax.
QString ConfereTamanhoExato(const QString& Apelido, const QSize& Tamanho, int LarguraMax, int AlturaMax);

// Whether a chosen file is taken as a bitmap: its name holds ".bmp" in any case.
bool NomeDeBitmap(const QString& Arquivo);
// Whether a name is a JPEG one (".jpg" or ".jpeg" in any case).
bool NomeDeJpeg(const QString& Arquivo);
// The JPEG beside a bitmap name: its first "bmp" (any case) becomes "jpg".
QString NomeJpegDoBitmap(const QString& Arquivo);

}  // namespace kv::foto

// The text viewer's save without a dataset: "update Tabela set Campo=<text>
// where Condicao" on the shared database given. Tabela, Campo and Condicao are the
// caller's own code, the text is escaped. True when the statement ran.
bool GravaTextoVisualizado(TZConnection* Rede, const QString& Tabela, const QString& Campo, const QString& Condicao,
                           const QString& Texto);

// The dated memo entry: puts "[ date time - user ] " + Texto above the column's
// old text in the row of that record number, on the session's shared database
// and after its user. Blank Texto writes nothing and gives false; otherwise true
// when the column was written.
bool ComplementaMemo(const SessaoPrograma& Sessao, const QString& Tabela, const QString& Campo, const QString& Recno,
                     const QString& Texto);
// The new text of the column: the entry line, then the old text below it.
QString TextoComplementado(const QString& DataHora, const QString& Usuario, const QString& Texto,
                           const QString& Antigo);

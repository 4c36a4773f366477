#pragma once
// The rules of the memo editors and the picture picker: the notices of the
// picture checks, which file is a bitmap, and the statements of the text viewer
// and of the dated memo entry. No widgets.
#include <QSize>
#include <QString>

namespace kv::foto {

// The notices of the picture picker (each begins with the logged user's name).
QString AvisoLargura(int LarguraMax);
QString AvisoAltura(int AlturaMax);
QString AvisoTamanhoExato(int LarguraMax, int AlturaMax);
QString AvisoFormato();

// The notice of the first failing limit (width, then height; a limit of 0 or
// less is no limit); empty when the picture passes.
QString ConfereLimites(const QSize& Tamanho, int LarguraMax, int AlturaMax);
// The exact-size notice unless the picture is exactly LarguraMax x AlturaMax.
QString ConfereTamanhoExato(const QSize& Tamanho, int LarguraMax, int AlturaMax);

// Whether a chosen file is taken as a bitmap: its name holds ".bmp" in any case.
bool NomeDeBitmap(const QString& Arquivo);
// Whether a name is a JPEG one (".jpg" or ".jpeg" in any case).
bool NomeDeJpeg(const QString& Arquivo);
// The JPEG beside a bitmap name: its first "bmp" (any case) becomes "jpg".
QString NomeJpegDoBitmap(const QString& Arquivo);

}  // namespace kv::foto

// The text viewer's save without a dataset: "update Tabela set Campo=<text>
// where Condicao" on the network database. Tabela, Campo and Condicao are the
// caller's own code, the text is escaped. True when the statement ran.
bool GravaTextoVisualizado(const QString& Tabela, const QString& Campo, const QString& Condicao, const QString& Texto);

// The dated memo entry: puts "[ date time - user ] " + Texto above the column's
// old text in the row of that record number. Blank Texto writes nothing and
// gives false; otherwise true when the column was written.
bool ComplementaMemo(const QString& Tabela, const QString& Campo, const QString& Recno, const QString& Texto);
// The new text of the column: the entry line, then the old text below it.
QString TextoComplementado(const QString& DataHora, const QString& Usuario, const QString& Texto,
                           const QString& Antigo);

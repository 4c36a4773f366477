#pragma once
// The picture files the global state writes from its own pictures (the logos at
// every start, the fallback button pictures at every area change) and the packs
// fetched from the update server when missing: the area picture packs, the report
// templates and the XML schema package. All paths are under the program folder;
// the update server's are "/public/versao" + VersaoAtualizacao + "/...".
//
// With downloads off (no update server set) the fetching routines do nothing.
// Nothing fetched is used unless it is released (its SHA-256 on the allow-list or
// accepted by the user, common/UntFuncoesGenericas_Atualizacao.h), and archives
// are unpacked only when no entry would land outside their folder.
#include <QStringList>

class TFigura;

// Writes a picture of the global state to a file of the program folder ("\btn\x.bmp"),
// as JPEG when the name ends in ".jpg", else as BMP; a picture that cannot be
// written is passed over.
void GravaFigura(const TFigura& Figura, const QString& Relativo);

// Writes the logo files of "\bmp" (and the gourmet area's picture). A shop's own
// "\bmp\logotipo.jpg" is never touched; without it the program's logo is written
// as "logotipo.bmp" and converted into "logotipo.jpg".
void CriarLogomarca();
// The files CriarLogomarca writes, in order (logotipo.bmp included).
QStringList ArquivosLogomarca();

// Writes the fallback button pictures of every area folder ("Indefinido641.bmp",
// "Indefinido642.bmp", "Indefinido321.bmp", "Indefinido322.bmp" in the area's
// colour) and a few more; the sardeno background only when one is there.
void CriarBotoesFaltantes();
// The area folders of the fallback pictures, in the order they are written.
QStringList PastasBotoesFaltantes();

// Fetches and unpacks the 22 area picture packs into their area folders, with a
// notice for each in the alert banner; a pack that cannot be fetched is skipped.
// A pack of pictures alone is data (kept as LiberaArquivoBaixado says); one that
// carries anything else is unpacked only when its hash is on the released list.
// The clock timer is left off.
void InstalaImagens();
// The packs, in the order they are fetched.
QStringList PacotesImagens();
// Fetches and unpacks the report templates into "\fastreport": they carry the
// reports' scripts, so the pack is unpacked only when its hash is on the
// released list (the user is told otherwise). The clock timer is left off.
void BaixaModelosRelatorio();
// Puts the program's own NF-e/NFC-e schema package into "Schemas\ve400", then,
// when the update server is set, fetches its schema package and unpacks it into
// the program folder over it (never run: it is an archive of schema files). True
// when the folder holds the schemas then; Aviso gets what to tell the user.
bool InstalaSchemas(QString* Aviso = nullptr);

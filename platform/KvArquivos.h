#pragma once
// Paths of the program folder.
//
// The program was written for a Windows folder: its code names files as
// "\dir\file" under the program folder (UnidadePrograma + PastaPrograma). On this
// system the drive is empty and the folder is a plain path; every such name is
// resolved through CaminhoPrograma, which turns the backslashes into "/" and
// finds each existing segment without regard to case (a file written as
// "\TXT\Script.txt" is found as txt/script.txt). Segments that do not exist yet are
// kept as written, so the result also serves to create a file.
#include <QString>

// The program folder, two global values of the global-state unit (app/core/FrmVariaveis.h
// declares them too): the drive, empty on this system, and the folder path,
// absolute, without a trailing separator. Kept here so that the path helpers below
// can read them.
extern QString UnidadePrograma;
extern QString PastaPrograma;

namespace kv {

// Absolute folder of the program: UnidadePrograma + PastaPrograma, "/"-separated.
QString pastaPrograma();

}  // namespace kv

// A "\dir\file" (or "dir/file") name under the program folder as a path of this
// system. A trailing separator is kept (a folder name followed by a file name can
// be appended to it). "." segments are dropped and ".." never climbs above the
// program folder, so a name taken from outside cannot point elsewhere.
// CaminhoPrograma("\\txt\\script.txt") -> "<program folder>/txt/script.txt".
QString CaminhoPrograma(const QString& relativo);

// Any path written with "\" or "/" (absolute, or relative to the current folder):
// separators turned into "/" and existing segments found without regard to case.
// For names that code already built as UnidadePrograma + PastaPrograma + "\x\y".
QString CaminhoSistema(const QString& caminho);

#pragma once
// Files, folders and processes of the generic routine unit. Names may be
// written as the system's code builds them ("\dir\file" under the program
// folder, UnidadePrograma + PastaPrograma + "\x\y"): every routine finds them
// through CaminhoSistema, without regard to case. None raises.
#include <QString>
#include <QStringList>

// Deletes the file when it exists.
void ApagaArquivo(const QString& Arquivo);
// Deletes every file matching the mask ("\tmp\*.txt").
void ApagaArquivos(const QString& Mascara);
// Copies the file over the target; on failure shows "Não foi possível fazer a
// cópia do arquivo (...) para (...)" and returns false.
bool CopiaArquivo(const QString& Origem, const QString& Destino);
// Deletes the target and renames the source to it (tried twice); on failure logs
// "Renomear Arquivo" and, with Mostra "S", shows the failure. True on success.
bool RenomeiaArquivo(const QString& Origem, const QString& Destino, const QString& Mostra);
// Creates the folder (its name in lower case) when it does not exist.
void CriaPasta(const QString& Pasta);
// Makes the folder (in lower case, found without regard to case) the current folder.
void MudaPasta(const QString& Pasta);
// The system's folder (the root folder here: there is no Windows folder).
QString PastaWindows();
// The file's size in bytes; 50 when it does not exist.
qint64 TamanhoArquivo(const QString& Arquivo);
// Writes the file with one empty line and copies it to Pasta + Arquivo + ".db".
void CriaArquivoVazio(const QString& Arquivo, const QString& Pasta);
// Rewrites the file with that one line.
void GravaLinhaArquivo(const QString& Arquivo, const QString& Linha);
// Rewrites the file with the lines given.
void GravaLinhasArquivo(const QString& Arquivo, const QStringList& Linhas);
// Mode other than "N": the file's first line. "N": every line into Linhas (when
// given), returning the last. Empty (and Linhas untouched) when the file is missing.
QString LeArquivoTexto(const QString& Arquivo, const QString& Modo, QStringList* Linhas = nullptr);

// Adds the file to the zip archive (made when missing) under its file name.
// Each call adds only its own file. On failure shows the error and returns false.
bool CompactaArquivo(const QString& Arquivo, const QString& Zip);

// Starts the program with its arguments, without waiting; never through a shell.
// False (after a notice) when it could not be started.
// The notice is addressed to the user given.
bool ExecutaPrograma(const QString& Apelido, const QString& Programa, const QStringList& Argumentos = {});
// True when a running process has that program (file name or full path, any case).
bool ProgramaAtivo(const QString& Programa);
// True when a spreadsheet program (LibreOffice Calc) can be started; otherwise
// the notice "pacote Office (Excel) necessário ..." to the user given and false.
bool ExcelInstalado(const QString& Apelido);

// The program's version text "3.05.012-104" from the file version "3.5.12.104":
// the first part, the second with 2 digits, the third with 3, then "-" and up to
// 5 characters of the fourth.
QString FormataVersaoArquivo(const QString& VersaoArquivo);
// The version of this program (its build's version) in that form.
QString VersaoExecutavel();

#pragma once
// The rules of the transfer window (common/gui/KvTransfer) that need no window:
// reading the server's listing, splitting remote paths, the speed and time left
// it shows and the checks of the FTP settings of the cloud tab.
#include <QString>
#include <QStringList>

// The size of the file Nome in a machine listing (lines "type=file;size=120;
// modify=...; name"); -1 when no line names exactly that file. A listing line of
// another file whose name merely contains Nome does not count.
qint64 TamanhoNaListagem(const QStringList& Linhas, const QString& Nome);

// Splits the remote path of the update server: the folder up to and including
// its last "/", and the name after it.
void SeparaCaminhoRemoto(const QString& Caminho, QString& Pasta, QString& Nome);
// The folder and name of the "Geral" calls: the folder up to its last "/" when it
// holds one, else the whole text; the name after its last "/" when it holds one,
// else the whole name.
void SeparaCaminhoGeral(const QString& PastaRemota, const QString& Arquivo, QString& Pasta, QString& Nome);

// Average speed in kb/s of Bytes in Milissegundos (0 while no time passed).
double VelocidadeMedia(qint64 Bytes, qint64 Milissegundos);
// "0,00 kb/s" of the speed.
QString TextoVelocidade(double KbPorSegundo);
// The seconds left to move what is missing at that speed (0 when unknown).
qint64 SegundosRestantes(qint64 Total, qint64 Feitos, double KbPorSegundo);

// The notices of the cloud tab's FTP settings that are missing, in the order
// host, folder, user, password, each addressed to the user given; empty when all
// are given.
QStringList FaltasConfiguracaoFtp(const QString& Apelido, const QString& Host, const QString& Pasta,
                                  const QString& Usuario, const QString& Senha);

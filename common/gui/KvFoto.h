#pragma once
// The picture picker "Adicionar foto em arquivo" (TFrmKvFoto): the user picks a
// JPEG or bitmap file for a register; its size is checked against the caller's
// limits (0 or less: no limit) and it is copied to a folder, stored in a picture
// column (as BMP) or sent to the FTP server. Only its file dialog is shown. A
// file that cannot be read as a picture gives the format notice and false. The
// calling form is minimised while the dialog is open and set back afterwards.
#include <QString>

#include "platform/gui/KvForm.h"

class TDataSet;
class TDBImage;

class TFrmKvFoto {
public:
  // Whether SalvarFotoBanco posts the dataset (off: the row stays in edit and
  // is written with the rest of it by its screen's Save).
  bool PostaConsulta = true;

  // The dialog's filter.
  static QString FiltroFotos();

  // Copies the picture chosen to Pasta + NomeArquivo + ".jpg" (a bitmap is
  // written there as JPEG). False when cancelled, refused or not written.
  bool SalvarFotoHD(TForm* Formulario, TWindowState EstadoJanela, const QString& NomeArquivo, int LarguraMax,
                    int AlturaMax, const QString& Pasta);
  // Without Arquivo: the picture chosen goes into the column of Imagem (its
  // dataset put in edit and posted); with Exato a bitmap must be exactly
  // LarguraMax x AlturaMax. With Arquivo: with a dataset, Arquivo itself is
  // stored; without one the picture chosen (Arquivo when the dialog is
  // cancelled) replaces the file Arquivo (a JPEG name is written beside it, its
  // "bmp" made "jpg").
  bool SalvarFotoBanco(TForm* Formulario, TWindowState EstadoJanela, TDataSet* Consulta, TDBImage* Imagem,
                       int LarguraMax, int AlturaMax, const QString& Arquivo, bool Exato);
  // Prepares the picture as program folder + "\tmp\img\" + NomeDestino and sends
  // it to PastaFtp; without Arquivo a cancelled dialog gives true and sends nothing.
  bool SalvarFotoWeb(TForm* Formulario, TWindowState EstadoJanela, const QString& NomeDestino, int LarguraMax,
                     int AlturaMax, const QString& PastaFtp, const QString& Arquivo);
};
